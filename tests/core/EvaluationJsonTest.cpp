// The evaluation as JSON, parsed back: every key, numbers that read back as the same
// doubles, and null where a figure is absent.

#include "core/EvaluationJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks that the text is one JSON line ending in a newline and that it parses without error, then
// returns the parsed object. On a parse error the failure is recorded and the object is empty.
QJsonObject parsed(const TEvaluationJson& e) {
    const QByteArray text = EvaluationJsonText(e);
    EXPECT_TRUE(text.endsWith("}\n"));
    EXPECT_EQ(text.count('\n'), 1); // one line
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

TEST(EvaluationJsonTest, EveryFigureReadsBack) {
    TEvaluationJson e;
    e.File = QStringLiteral("/data/20240315/101500.csv");
    e.Serial = QStringLiteral("12 34 56 7890");
    e.Sensor = QStringLiteral("UV-A");
    e.StartDate = 45366;           // 15 March 2024
    e.StartTime = 36900.0 / 86400; // 10:15:00
    e.SampleRate = 10;
    e.Unit = QStringLiteral("\u00b5W/cm2");
    e.DoseUnit = QStringLiteral("\u00b5J/cm2");
    e.Samples = 1000000;
    e.DurationS = 100000;
    // Overall holds dose, max, average and min in that order, as the checks below read them. The
    // awkward doubles test that each is written with enough digits to read back exactly.
    e.Overall = {0.1 + 0.2, 229.9, 1.0 / 3, 1e-300};
    e.WindowFromS = 12.5;
    e.WindowToS = 99.9;
    // The nullopt figures of a window without samples must come out as null, not as zero and not
    // as missing keys.
    e.Window = {123456789.12345679, 5e-324, std::nullopt, std::nullopt};
    e.Level = 0.5;
    // Each pass is checked for five keys: start, duration, peak, average and dose. The first two
    // figures of each pass are not among them.
    e.Passes = {{3, 7, 0.3, 0.7, 2.2250738585072014e-308, 1.7976931348623157e308, 0.1},
                {20, 1, 2.0, 0.1, 7, 7, 0.7000000000000001}};
    // TargetDose holds the target, the time it was reached and the shortfall.
    e.TargetDose = TTargetDose{150, 42.5, 0};
    e.Verdict = TVerdict{"Conveyor A", false, {{"min_dose", 140.25, 150}}};

    const QJsonObject o = parsed(e);
    // Fifteen top-level keys are expected, so any added or missing key fails here.
    EXPECT_EQ(o.keys().size(), 15);
    EXPECT_EQ(o["file"].toString(), e.File);
    EXPECT_EQ(o["serial"].toString(), e.Serial);
    EXPECT_EQ(o["sensor"].toString(), e.Sensor);
    EXPECT_EQ(o["start"].toString(), QStringLiteral("2024-03-15T10:15:00"));
    EXPECT_EQ(o["sample_rate"].toInt(), 10);
    EXPECT_EQ(o["unit"].toString(), e.Unit);
    EXPECT_EQ(o["dose_unit"].toString(), e.DoseUnit);
    EXPECT_EQ(o["samples"].toInteger(), 1000000);
    EXPECT_EQ(o["duration_s"].toDouble(), 100000);

    const QJsonObject overall = o["overall"].toObject();
    // Exact comparisons are used rather than EXPECT_NEAR, because the written text must read back
    // to the same double.
    EXPECT_EQ(overall["dose"].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(overall["max"].toDouble(), 229.9);
    EXPECT_EQ(overall["average"].toDouble(), 1.0 / 3);
    EXPECT_EQ(overall["min"].toDouble(), 1e-300);
    const QJsonObject window = o["window"].toObject();
    EXPECT_EQ(window["from_s"].toDouble(), 12.5);
    EXPECT_EQ(window["to_s"].toDouble(), 99.9);
    EXPECT_EQ(window["dose"].toDouble(), 123456789.12345679);
    EXPECT_EQ(window["max"].toDouble(), 5e-324);
    EXPECT_TRUE(window["average"].isNull()); // a window without samples
    EXPECT_TRUE(window["min"].isNull());
    EXPECT_EQ(o["level"].toDouble(), 0.5);

    const QJsonArray passes = o["passes"].toArray();
    ASSERT_EQ(passes.size(), 2);
    const QJsonObject first = passes[0].toObject();
    EXPECT_EQ(first.keys().size(), 5);
    EXPECT_EQ(first["start_s"].toDouble(), 0.3);
    EXPECT_EQ(first["duration_s"].toDouble(), 0.7);
    EXPECT_EQ(first["peak"].toDouble(), 2.2250738585072014e-308);
    // Values at the smallest normal double and the largest double check that the written exponents
    // stay within range.
    EXPECT_EQ(first["average"].toDouble(), 1.7976931348623157e308);
    EXPECT_EQ(first["dose"].toDouble(), 0.1);
    EXPECT_EQ(passes[1].toObject()["dose"].toDouble(), 0.7000000000000001);

    const QJsonObject target = o["target_dose"].toObject();
    EXPECT_EQ(target["value"].toDouble(), 150);
    EXPECT_EQ(target["reached_at_s"].toDouble(), 42.5);
    EXPECT_EQ(target["shortfall"].toDouble(), 0);

    const QJsonObject verdict = o["verdict"].toObject();
    EXPECT_EQ(verdict["profile"].toString(), QStringLiteral("Conveyor A"));
    // toBool(true) defaults to true, so a pass key that is missing or not a boolean fails this
    // check.
    EXPECT_FALSE(verdict["pass"].toBool(true));
    const QJsonArray failed = verdict["failed"].toArray();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].toObject()["limit"].toString(), QStringLiteral("min_dose"));
    EXPECT_EQ(failed[0].toObject()["measured"].toDouble(), 140.25);
    EXPECT_EQ(failed[0].toObject()["value"].toDouble(), 150);
}

TEST(EvaluationJsonTest, AbsentFiguresAreNull) {
    TEvaluationJson e;
    e.Overall.Dose = std::numeric_limits<double>::quiet_NaN(); // JSON has no NaN
    e.Overall.Max = std::numeric_limits<double>::infinity();
    QJsonObject o = parsed(e);
    // Without a target or a verdict those keys are null rather than missing, and passes reads as
    // an empty array.
    EXPECT_TRUE(o["target_dose"].isNull());
    EXPECT_TRUE(o["verdict"].isNull());
    EXPECT_TRUE(o["passes"].toArray().isEmpty());
    EXPECT_TRUE(o["overall"].toObject()["dose"].isNull());
    EXPECT_TRUE(o["overall"].toObject()["max"].isNull());

    // A target not reached; limits written inline have no profile name.
    e.TargetDose = TTargetDose{150, std::nullopt, 9.75};
    e.Verdict = TVerdict{"", true, {}};
    o = parsed(e);
    EXPECT_TRUE(o["target_dose"].toObject()["reached_at_s"].isNull());
    EXPECT_EQ(o["target_dose"].toObject()["shortfall"].toDouble(), 9.75);
    // A verdict from limits written inline has an empty profile name, which is written as null.
    EXPECT_TRUE(o["verdict"].toObject()["profile"].isNull());
    EXPECT_TRUE(o["verdict"].toObject()["pass"].toBool());
    EXPECT_TRUE(o["verdict"].toObject()["failed"].toArray().isEmpty());
}

// The date is a day number and the time a fraction of a day. 36900.25 s gives .250, while whole
// seconds are written with no milliseconds.
TEST(EvaluationJsonTest, StartAsIsoLocalDateTime) {
    struct Case {
        double date, time;
        const char* text;
    };
    const Case cases[] = {
        {45366, 36900.0 / 86400, "2024-03-15T10:15:00"},
        {45366, 36900.25 / 86400, "2024-03-15T10:15:00.250"},
        {2, 0, "1900-01-01T00:00:00"},
        {45657, 86399.0 / 86400, "2024-12-31T23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsoStartText(c.date, c.time), QString::fromLatin1(c.text)) << c.text;
}

} // namespace
