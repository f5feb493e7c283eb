// The program run with --evaluate FILE --json: the object parsed back and held against figures
// worked out by hand for a small measurement, the options, the verdict's exit code and the
// refusals.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// 2 samples a second, trigger threshold 1:
//   index  0  1  2  3  4  5  6  7    8  9  10 11
//   value  0  2  3  0  0  1  4  0,5  0  0  0  5
// sum 15.5, overall dose 7.75. At level 1 the passes are samples 1-2, 5-6 and 11. The zoom
// window after a read lies at 10 % and 90 % of the overview's end (5.5 s + 1 % of 6 s):
// 0.556 s to 5.004 s, samples 1 to 10, sum 10.5.
QByteArray measurement(const QByteArray& unit) {
    // Builds a measurement file with CRLF line ends for the given irradiance unit. The dose unit
    // is the part before '/' with W replaced by J, plus "/cm2": "mW/cm2" gives "mJ/cm2", "uW/cm2"
    // gives "uJ/cm2" and "lux/m2" gives "lux/cm2".
    QByteArray text = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n"
                      "Filename: 20240315\\101500.csv\r\nMeasurement range: 20\r\n"
                      "Spectral range: UV-A\r\nUnit: " +
                      unit + "\r\nDose Unit: " + unit.left(unit.indexOf('/')).replace('W', 'J') +
                      "/cm2\r\nTrigger threshold: 1\r\nSample Rate: 2 Samples per Second\r\n"
                      "Decimal: ,\r\nSeperator: ;\r\nTime;Irradiance;\r\n";
    // The twelve values of the table above; row i gets time i.
    const char* values[] = {"0", "2", "3", "0", "0", "1", "4", "0,5", "0", "0", "0", "5"};
    int i = 0;
    for (const char* v : values)
        text += QByteArray::number(i++) + ';' + v + ";\r\n";
    return text;
}

// One run: exit code, raw standard output and decoded standard error.
struct TRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
    // Parses the output as JSON. A parse error, or output not ending in "}\n", is recorded as a
    // failure; a document that is not an object yields an empty object.
    QJsonObject Json() const {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
        EXPECT_TRUE(out.endsWith("}\n"));
        return document.object();
    }
};

// Runs the built program with exactly these arguments, waiting up to 30 s.
TRun run(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// start_s, duration_s, peak, average, dose
using TPassFigures = std::vector<double>;

// Reads the five figures of each pass in the order of TPassFigures. A missing or non-number field
// fails the check and reads as 0.
std::vector<TPassFigures> passes(const QJsonObject& json) {
    std::vector<TPassFigures> result;
    for (const QJsonValue& pass : json[QStringLiteral("passes")].toArray()) {
        TPassFigures figures;
        for (const char* key : {"start_s", "duration_s", "peak", "average", "dose"}) {
            EXPECT_TRUE(pass[QLatin1String(key)].isDouble()) << key;
            figures.push_back(pass[QLatin1String(key)].toDouble());
        }
        result.push_back(figures);
    }
    return result;
}

// Compares the counts first; on a mismatch this helper stops there, so the loop never reads past
// either vector. Then each of the five figures is compared with EXPECT_DOUBLE_EQ.
void expectPasses(const QJsonObject& json, const std::vector<TPassFigures>& expected,
                  const std::string& what) {
    const std::vector<TPassFigures> found = passes(json);
    ASSERT_EQ(found.size(), expected.size()) << what;
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_DOUBLE_EQ(found[i][k], expected[i][k])
                << what << ", pass " << i << ", figure " << k;
}

// Each test writes milli.csv to a fresh folder and stores limit profiles in the settings the
// program also reads. TearDown removes the whole LimitProfiles group so other tests start without
// it.
class EvaluateJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = write(QStringLiteral("milli.csv"), measurement("mW/cm2"));
        // The program reads the settings of the test (the same temporary folder).
        QSettings store;
        // Conveyor A needs dose 8 at least and peak 10 at most. Conveyor B holds max_dose as text
        // and an empty min_peak. Comma holds a value with a decimal comma, which the refusal test
        // expects to be rejected.
        store.setValue(QStringLiteral("LimitProfiles/Conveyor A/min_dose"), 8);
        store.setValue(QStringLiteral("LimitProfiles/Conveyor A/max_peak"), 10.0);
        store.setValue(QStringLiteral("LimitProfiles/Conveyor B/max_dose"), QStringLiteral("7.75"));
        store.setValue(QStringLiteral("LimitProfiles/Conveyor B/min_peak"), QString());
        store.setValue(QStringLiteral("LimitProfiles/Comma/min_dose"), QStringLiteral("1,5"));
        // Written out now, because the program reads the settings in its own process.
        store.sync();
    }
    void TearDown() override {
        QSettings store;
        store.remove(QStringLiteral("LimitProfiles"));
    }

    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Runs --evaluate FILE --json followed by the options; an empty file means the fixture's
    // milli.csv.
    TRun json(const QStringList& options, const QString& file = {}) {
        return run(QStringList{QStringLiteral("--evaluate"), file.isEmpty() ? file_ : file,
                               QStringLiteral("--json")} +
                   options);
    }

    QTemporaryDir dir_;
    QString file_;
};

TEST_F(EvaluateJsonTest, FiguresOfTheWholeMeasurementAndTheWindow) {
    const TRun r = json({});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.Json();
    EXPECT_EQ(j["file"].toString(), file_);
    EXPECT_EQ(j["serial"].toString(), QStringLiteral("12 34 56 7890"));
    EXPECT_EQ(j["sensor"].toString(), QStringLiteral("UV-A"));
    EXPECT_EQ(j["start"].toString(), QStringLiteral("2024-03-15T10:15:00"));
    EXPECT_EQ(j["sample_rate"].toDouble(), 2);
    EXPECT_EQ(j["unit"].toString(), QStringLiteral("mW/cm2"));
    EXPECT_EQ(j["dose_unit"].toString(), QStringLiteral("mJ/cm2"));
    EXPECT_EQ(j["samples"].toDouble(), 12);
    EXPECT_EQ(j["duration_s"].toDouble(), 6);
    const QJsonObject overall = j["overall"].toObject();
    EXPECT_DOUBLE_EQ(overall["dose"].toDouble(), 7.75);
    EXPECT_DOUBLE_EQ(overall["max"].toDouble(), 5);
    EXPECT_DOUBLE_EQ(overall["average"].toDouble(), 15.5 / 12);
    EXPECT_DOUBLE_EQ(overall["min"].toDouble(), 0);
    const QJsonObject window = j["window"].toObject();
    // The window covers samples 1 to 10: dose 10.5 × 0.5 = 5.25, average 10.5 / 10 = 1.05, maximum
    // 4, minimum 0.
    EXPECT_DOUBLE_EQ(window["from_s"].toDouble(), 0.556);
    EXPECT_DOUBLE_EQ(window["to_s"].toDouble(), 5.004);
    EXPECT_DOUBLE_EQ(window["dose"].toDouble(), 5.25);
    EXPECT_DOUBLE_EQ(window["max"].toDouble(), 4);
    EXPECT_DOUBLE_EQ(window["average"].toDouble(), 1.05);
    EXPECT_DOUBLE_EQ(window["min"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(j["level"].toDouble(), 1);
    // Samples 1-2 start at 0.5 s and last 1 s, with peak 3, average 2.5 and dose (2 + 3) × 0.5 =
    // 2.5. Samples 5-6 start at 2.5 s, with peak 4. Sample 11 alone starts at 5.5 s and lasts 0.5
    // s, with dose 5 × 0.5 = 2.5.
    expectPasses(j, {{0.5, 1, 3, 2.5, 2.5}, {2.5, 1, 4, 2.5, 2.5}, {5.5, 0.5, 5, 5, 2.5}},
                 "level 1");
    // Without --target-dose or limits, both fields are present and null.
    EXPECT_TRUE(j["target_dose"].isNull());
    EXPECT_TRUE(j["verdict"].isNull());

    // The tab-separated output of the same file gives the same figures, as before.
    const TRun tab = run({QStringLiteral("--evaluate"), file_});
    // The tab output writes the window figures under the labels Dose and Average, with decimal
    // commas and two decimals.
    EXPECT_EQ(tab.exitCode, 0);
    for (const char* line : {"\nOverall Dose\t7,75\tmJ/cm2\n", "\nMaximum Value\t5,00\tmW/cm2\n",
                             "\nDose\t5,25\tmJ/cm2\n", "\nAverage\t1,05\tmW/cm2\n"})
        EXPECT_TRUE(tab.out.contains(line)) << line << tab.out.toStdString();
}

TEST_F(EvaluateJsonTest, PassOptions) {
    const struct {
        QStringList options;
        double level;
        std::vector<TPassFigures> passes;
    } cases[] = {
        // The level equal to the 0,5 sample takes it into the second pass.
        {{"--level", "0.5"},
         0.5,
         {{0.5, 1, 3, 2.5, 2.5}, {2.5, 1.5, 4, 5.5 / 3, 2.75}, {5.5, 0.5, 5, 5, 2.5}}},
        // The 1 s gap of samples 3-4 merges the first two passes (gap included); the last
        // pass, 2 s away, stays apart and is too short.
        {{"--min-gap", "1.5", "--min-duration", "1"}, 1, {{0.5, 3, 4, 10.0 / 6, 5}}},
        // Every sample: one pass from the first sample to the last.
        {{"--level", "0"}, 0, {{0, 6, 5, 15.5 / 12, 7.75}}},
        {{"--level", "5.5"}, 5.5, {}},
    };
    // At level 0.5 the second pass is samples 5-7, sum 5.5, lasting 1.5 s. The merged pass of the
    // min-gap case is samples 1-6: sum 10, average 10/6, dose 5 over 3 s. Level 5.5 is above the
    // maximum of 5, so no pass is expected.
    for (const auto& c : cases) {
        const std::string what = c.options.join(' ').toStdString();
        const TRun r = json(c.options);
        EXPECT_EQ(r.exitCode, 0) << what << r.err.toStdString();
        const QJsonObject j = r.Json();
        EXPECT_DOUBLE_EQ(j["level"].toDouble(), c.level) << what;
        expectPasses(j, c.passes, what);
    }
}

TEST_F(EvaluateJsonTest, TargetDose) {
    // Running dose after each sample: 0 1 2.5 2.5 2.5 3 5 5.25 5.25 5.25 5.25 7.75.
    const struct {
        const char* target;
        std::optional<double> reachedAtS;
        double shortfall;
    } cases[] = {{"2.5", 1.5, 0}, {"7.75", 6.0, 0}, {"10", std::nullopt, 2.25}};
    // The time reached is the end of the sample that first brings the running dose to the target.
    // 2.5 after sample 2 gives 3 × 0.5 = 1.5 s, and 7.75 after sample 11 gives 6 s. 10 is never
    // reached, so the shortfall is 10 − 7.75 = 2.25.
    for (const auto& c : cases) {
        const TRun r = json({"--target-dose", c.target});
        EXPECT_EQ(r.exitCode, 0) << c.target << r.err.toStdString();
        const QJsonObject target = r.Json()["target_dose"].toObject();
        EXPECT_DOUBLE_EQ(target["value"].toDouble(), std::stod(c.target));
        if (c.reachedAtS) {
            // The default of -1 makes a missing or non-number field fail the comparison.
            EXPECT_DOUBLE_EQ(target["reached_at_s"].toDouble(-1), *c.reachedAtS) << c.target;
        } else {
            EXPECT_TRUE(target["reached_at_s"].isNull()) << c.target;
        }
        EXPECT_DOUBLE_EQ(target["shortfall"].toDouble(), c.shortfall) << c.target;
    }
}

TEST_F(EvaluateJsonTest, VerdictAndExitCode) {
    // limit, measured, value
    using TFailed = std::tuple<QString, double, double>;
    const struct {
        QStringList options;
        int exitCode;
        QJsonValue profile;
        std::vector<TFailed> failed;
    } cases[] = {
        // Every limit met exactly: limits are inclusive.
        {{"--limits",
          "min_dose=7.75,max_dose=7.75,min_peak=5,max_peak=5,min_passes=3,max_passes=3"},
         0,
         QJsonValue::Null,
         {}},
        {{"--limits", "max_peak=4.5,min_passes=4"},
         3,
         QJsonValue::Null,
         {{"max_peak", 5, 4.5}, {"min_passes", 3, 4}}},
        {{"--profile", "Conveyor A"}, 3, "Conveyor A", {{"min_dose", 7.75, 8}}},
        // An empty stored limit is no limit.
        {{"--profile", "Conveyor B"}, 0, "Conveyor B", {}},
    };
    // A failed limit gives exit code 3. The profile is null for --limits and the profile's name
    // otherwise. Conveyor A fails only on dose (7.75 < 8, peak 5 ≤ 10). Conveyor B's text limit
    // "7.75" is met exactly.
    for (const auto& c : cases) {
        const std::string what = c.options.join(' ').toStdString();
        const TRun r = json(c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << what << r.err.toStdString();
        const QJsonObject verdict = r.Json()["verdict"].toObject();
        EXPECT_EQ(verdict["profile"], c.profile) << what;
        // A missing pass field reads as false, which matches only cases with failures.
        EXPECT_EQ(verdict["pass"].toBool(false), c.failed.empty()) << what;
        const QJsonArray failed = verdict["failed"].toArray();
        ASSERT_EQ(failed.size(), static_cast<qsizetype>(c.failed.size())) << what;
        for (qsizetype i = 0; i < failed.size(); ++i) {
            const auto& [limit, measured, value] = c.failed[static_cast<std::size_t>(i)];
            EXPECT_EQ(failed[i]["limit"].toString(), limit) << what;
            EXPECT_DOUBLE_EQ(failed[i]["measured"].toDouble(), measured) << what;
            EXPECT_DOUBLE_EQ(failed[i]["value"].toDouble(), value) << what;
        }
    }
}

TEST_F(EvaluateJsonTest, UnitsConvertedBothWays) {
    const QString micro = write(QStringLiteral("micro.csv"), measurement("uW/cm2"));
    const struct {
        QString file;
        QStringList options;
        const char* unit;
        const char* doseUnit;
        double level, dose, max, firstPassDose;
        std::optional<double> reachedAtS;
    } cases[] = {
        {file_, {"--unit", "W/m2"}, "W/m²", "J/m²", 10, 77.5, 50, 25, {}},
        {file_, {"--unit", "µW/cm²"}, "µW/cm²", "µJ/cm²", 1000, 7750, 5000, 2500, {}},
        {micro, {"--unit", "mW/cm^2"}, "mW/cm²", "mJ/cm²", 0.001, 0.00775, 0.005, 0.0025, {}},
        // Level and target in the unit asked for: 5 W/m² is the 0,5 mW/cm² sample, which joins
        // the second pass; 25 J/m² is reached at the third sample.
        {file_,
         {"--unit", "W/m2", "--level", "5", "--target-dose", "25"},
         "W/m²",
         "J/m²",
         5,
         77.5,
         50,
         25,
         1.5},
    };
    // 1 mW/cm² is 10 W/m², so level 1 becomes 10, dose 7.75 becomes 77.5, max 5 becomes 50 and the
    // first pass's 2.5 becomes 25. µW/cm² multiplies by 1000, and the uW/cm2 file read in mW/cm²
    // divides by 1000. The units come back with ² and µ however they were spelled.
    for (const auto& c : cases) {
        const std::string what = c.options.join(' ').toStdString();
        const TRun r = json(c.options, c.file);
        EXPECT_EQ(r.exitCode, 0) << what << r.err.toStdString();
        const QJsonObject j = r.Json();
        EXPECT_EQ(j["unit"].toString(), QString::fromUtf8(c.unit)) << what;
        EXPECT_EQ(j["dose_unit"].toString(), QString::fromUtf8(c.doseUnit)) << what;
        EXPECT_DOUBLE_EQ(j["level"].toDouble(), c.level) << what;
        EXPECT_DOUBLE_EQ(j["overall"]["dose"].toDouble(), c.dose) << what;
        EXPECT_DOUBLE_EQ(j["overall"]["max"].toDouble(), c.max) << what;
        const std::vector<TPassFigures> found = passes(j);
        ASSERT_EQ(found.size(), 3u) << what;
        EXPECT_DOUBLE_EQ(found[0][4], c.firstPassDose) << what;
        // Only at level 5 W/m², the 0.5 mW/cm² sample, does the second pass take in that sample
        // and last 1.5 s; otherwise it lasts 1 s.
        EXPECT_DOUBLE_EQ(found[1][1], c.level == 5 ? 1.5 : 1) << what;
        if (c.reachedAtS) {
            EXPECT_DOUBLE_EQ(j["target_dose"]["reached_at_s"].toDouble(), *c.reachedAtS) << what;
        }
    }
}

// Every refused command line exits with 2, writes nothing to standard output and names the problem
// on standard error. In the last case --evaluate is given twice, and the message about "lux/m2"
// shows the later file is the one read.
TEST_F(EvaluateJsonTest, RefusedCommandLinesEndWithTwo) {
    const QString lux = write(QStringLiteral("lux.csv"), measurement("lux/m2"));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--limits", "min_dose=abc"}, "--limits: The value \"abc\" of min_dose is not a number"},
        {{"--limits", "max_dose=1,min_dose=2"}, "min_dose is greater than max_dose"},
        {{"--unit", "lux"}, "--unit: \"lux\" is not one of the irradiance units"},
        {{"--unit", "mJ/cm2"}, "--unit: \"mJ/cm2\" is not one of the irradiance units"},
        {{"--level", "1,5"}, "--level: \"1,5\" is not a number"},
        {{"--min-gap", "-1"}, "--min-gap: \"-1\" is not 0 or more seconds"},
        {{"--target-dose", "0"}, "--target-dose: \"0\" is not a dose above 0"},
        {{"--profile", "Conveyor A", "--limits", "min_dose=1"}, "cannot be used together"},
        {{"--profile", "Nobody"},
         "There is no limit profile \"Nobody\" in the settings (kept: Comma, Conveyor A, "
         "Conveyor B)"},
        {{"--profile", "Comma"}, "Limit profile \"Comma\": the value \"1,5\" of min_dose"},
        {{"--unit", "W/m2", "--evaluate", lux},
         "The measurement's unit \"lux/m2\" cannot be converted to W/m²"},
    };
    for (const auto& c : cases) {
        const TRun r = json(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.message << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // The pass options belong to the JSON output, --json to --evaluate.
    const struct {
        QStringList arguments;
        const char* message;
    } withoutJson[] = {
        {{"--evaluate", file_, "--level", "1"}, "--level is used with --evaluate FILE --json"},
        {{"--json", file_}, "--json is used with --evaluate FILE"},
        {{"--no-such-option"}, "Unknown option 'no-such-option'"},
    };
    // run(), not json(), so --evaluate and --json are present only where a case lists them.
    for (const auto& c : withoutJson) {
        const TRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(r.out.isEmpty()) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}

TEST_F(EvaluateJsonTest, FilesThatCannotBeReadEndWithOne) {
    // Cut just before the first data row "0;0;", which leaves the header and the column titles
    // with no values.
    const QString empty = write(QStringLiteral("empty.csv"),
                                measurement("mW/cm2").left(measurement("mW/cm2").indexOf("0;0;")));
    const struct {
        QString file;
        const char* message;
    } cases[] = {{dir_.filePath(QStringLiteral("missing.csv")), "Sorry, could not find the file."},
                 {empty, "File does not contain data!"}};
    for (const auto& c : cases) {
        for (const bool asJson : {true, false}) {
            // Both output forms must exit with 1, print nothing on standard output and print
            // exactly the message and a line feed on standard error.
            const TRun r = asJson ? json({}, c.file) : run({QStringLiteral("--evaluate"), c.file});
            EXPECT_EQ(r.exitCode, 1) << c.message << asJson;
            EXPECT_TRUE(r.out.isEmpty()) << c.message << asJson;
            EXPECT_EQ(r.err, QString::fromUtf8(c.message) + QLatin1Char('\n')) << asJson;
        }
    }
}

} // namespace
