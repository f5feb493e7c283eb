/*
 * Builds the JSON object of an evaluation from a TEvaluationJson. Helper functions turn each
 * nested part (stretch figures, passes, target dose and verdict) into a JSON value. IsoStartText
 * turns the day-count start into ISO text, and EvaluationJsonText joins everything into one
 * compact line. Non-finite numbers and absent optional values become null throughout.
 */
#include "core/EvaluationJson.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// JSON has no NaN or infinity.
QJsonValue number(double v) {
    return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

// An absent value and a present but non-finite one both become null, so a reader cannot tell them
// apart.
QJsonValue number(const std::optional<double>& v) {
    return v ? number(*v) : QJsonValue(QJsonValue::Null);
}

// Writes the four keys into an object the caller already holds, so the window object keeps its
// from_s and to_s beside them.
void addStretch(QJsonObject& object, const TStretchFigures& figures) {
    object.insert(QStringLiteral("dose"), number(figures.Dose));
    object.insert(QStringLiteral("max"), number(figures.Max));
    object.insert(QStringLiteral("average"), number(figures.Average));
    object.insert(QStringLiteral("min"), number(figures.Min));
}

// One object per pass, in the order of the vector. An empty vector gives an empty array, not null.
QJsonValue passesValue(const std::vector<TPass>& passes) {
    QJsonArray array;
    for (const TPass& p : passes)
        array.append(QJsonObject{{QStringLiteral("start_s"), number(p.StartS)},
                                 {QStringLiteral("duration_s"), number(p.DurationS)},
                                 {QStringLiteral("peak"), number(p.Peak)},
                                 {QStringLiteral("average"), number(p.Average)},
                                 {QStringLiteral("dose"), number(p.Dose)}});
    return array;
}

QJsonValue targetValue(const std::optional<TTargetDose>& target) {
    // Without a target the value is null. A present target always gives an object, whose
    // reached_at_s is null only when ReachedAtS is not finite.
    if (!target)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("value"), number(target->Target)},
                       {QStringLiteral("reached_at_s"), number(target->ReachedAtS)},
                       {QStringLiteral("shortfall"), number(target->Shortfall)}};
}

QJsonValue verdictValue(const std::optional<TVerdict>& verdict) {
    if (!verdict)
        return QJsonValue::Null;
    QJsonArray failed;
    for (const TFailedLimit& f : verdict->Failed)
        failed.append(QJsonObject{{QStringLiteral("limit"), QString::fromStdString(f.Limit)},
                                  {QStringLiteral("measured"), number(f.Measured)},
                                  {QStringLiteral("value"), number(f.Value)}});
    // An empty profile name is written as null rather than as an empty string. The failed list is
    // copied as it stands, apart from the pass flag.
    return QJsonObject{
        {QStringLiteral("profile"), verdict->Profile.empty()
                                        ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(QString::fromStdString(verdict->Profile))},
        {QStringLiteral("pass"), verdict->Pass},
        {QStringLiteral("failed"), failed}};
}

} // namespace

QString IsoStartText(double startDate, double startTime) {
    // Day 0 is 30 December 1899, so startDate 45366 gives 2024-03-15. The cast drops any fraction
    // of the day.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(startDate));
    // Rounded to the millisecond and kept within the day, as the information list shows it.
    const long long ms = std::llround(std::fabs(startTime) * 86400000.0) % 86400000;
    // The sign of startTime is dropped, and a time that rounds up to a whole day wraps to
    // T00:00:00 on the same date, because only startDate sets the date.
    QString text = date.toString(Qt::ISODate) + QStringLiteral("T%1:%2:%3")
                                                    .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                                                    .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                                                    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    // A startTime of 0.5 gives 43,200,000 ms, shown as T12:00:00 with no suffix. 43,200,250 ms
    // would add .250.
    if (ms % 1000 != 0)
        text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QByteArray EvaluationJsonText(const TEvaluationJson& e) {
    QJsonObject overall;
    addStretch(overall, e.Overall);
    QJsonObject window{{QStringLiteral("from_s"), number(e.WindowFromS)},
                       {QStringLiteral("to_s"), number(e.WindowToS)}};
    addStretch(window, e.Window);

    // QJsonObject keeps its keys sorted, so the text lists them alphabetically, not in the order
    // written here.
    const QJsonObject object{
        {QStringLiteral("file"), e.File},
        {QStringLiteral("serial"), e.Serial},
        {QStringLiteral("sensor"), e.Sensor},
        {QStringLiteral("start"), IsoStartText(e.StartDate, e.StartTime)},
        {QStringLiteral("sample_rate"), e.SampleRate},
        {QStringLiteral("unit"), e.Unit},
        {QStringLiteral("dose_unit"), e.DoseUnit},
        {QStringLiteral("samples"), static_cast<qint64>(e.Samples)},
        {QStringLiteral("duration_s"), number(e.DurationS)},
        {QStringLiteral("overall"), overall},
        {QStringLiteral("window"), window},
        {QStringLiteral("level"), number(e.Level)},
        {QStringLiteral("passes"), passesValue(e.Passes)},
        {QStringLiteral("target_dose"), targetValue(e.TargetDose)},
        {QStringLiteral("verdict"), verdictValue(e.Verdict)},
    };
    // Compact output has no line breaks, so the appended line feed makes each evaluation exactly
    // one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
