/*
 * Turns the current state of a TExposureAnalysis into translated text. number and secondsText set
 * the number and elapsed-time formats used throughout, and failedText turns one failed limit into
 * a line. The public functions build the headline, details, target texts, column captions and
 * table cells from these. Each reads the analysis at the time it is called, so calling it again
 * gives text for the latest evaluation. A missing verdict or target yields an empty string or
 * list, never placeholder text.
 */
#include "ui/ExposureTexts.h"

#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "logic/ExposureAnalysis.h"
#include "ui/Translate.h"

namespace {

QString number(double value, QChar decimal) {
    return FormatGeneral(value, 8, decimal);
}

QString secondsText(double seconds) {
    return FormatCursorTime(seconds, FormatSettings.TimeSeparator);
}

// A pass's duration without the hours while it is shorter than one: "00:04:700".
QString durationText(double seconds) {
    const QString text = secondsText(seconds);
    // secondsText gives hours first. When they are "00", the first three characters, the hours and
    // one separator, are dropped; for example "00:00:04:700" becomes "00:04:700". Negative
    // durations keep the full text.
    return seconds >= 0 && text.startsWith(QStringLiteral("00")) ? text.mid(3) : text;
}

QString failedText(const TExposureAnalysis& analysis, const TFailedLimit& failed, QChar decimal) {
    const QString& limit = QString::fromStdString(failed.Limit);
    // The unit follows the limit name's ending: names ending in "passes" get none, names ending in
    // "dose" get the dose unit, and all others get the irradiance unit. The unit carries a leading
    // space so it can follow the number directly.
    const bool passes = limit.endsWith(QStringLiteral("passes"));
    const bool dose = limit.endsWith(QStringLiteral("dose"));
    const QString unit =
        passes ? QString()
               : QLatin1Char(' ') + (dose ? analysis.DoseUnit() : analysis.IrradianceUnit());
    // Any name not matched below falls into "too many passes".
    QString what;
    if (limit == QStringLiteral("min_dose"))
        what = Tr(QStringLiteral("dose too low"));
    else if (limit == QStringLiteral("max_dose"))
        what = Tr(QStringLiteral("dose too high"));
    else if (limit == QStringLiteral("min_peak"))
        what = Tr(QStringLiteral("peak too low"));
    else if (limit == QStringLiteral("max_peak"))
        what = Tr(QStringLiteral("peak too high"));
    else if (limit == QStringLiteral("min_passes"))
        what = Tr(QStringLiteral("too few passes"));
    else
        what = Tr(QStringLiteral("too many passes"));
    // Names starting with "min" say minimum; every other name says maximum.
    const QString bound = limit.startsWith(QStringLiteral("min"))
                              ? Tr(QStringLiteral("minimum %1"))
                              : Tr(QStringLiteral("maximum %1"));
    // Example: min_dose measured at 120 with a limit of 150 in mJ/cm² gives "dose too low: 120
    // mJ/cm² (minimum 150 mJ/cm²)".
    return QStringLiteral("%1: %2%3 (%4)")
        .arg(what, number(failed.Measured, decimal), unit,
             bound.arg(number(failed.Value, decimal) + unit));
}

} // namespace

QString VerdictHeadline(const TExposureAnalysis& analysis) {
    const auto verdict = analysis.Verdict();
    if (!verdict)
        return {};
    return verdict->Pass ? Tr(QStringLiteral("PASS")) : Tr(QStringLiteral("FAIL"));
}

QStringList VerdictDetails(const TExposureAnalysis& analysis, QChar decimal) {
    // A profile error takes precedence: only that single line is returned, whatever the verdict.
    if (!analysis.ProfileError().isEmpty())
        return {Tr(QStringLiteral("The limit profile \"%1\" cannot be used: %2"))
                    .arg(analysis.ProfileName(), analysis.ProfileError())};
    const auto verdict = analysis.Verdict();
    if (!verdict)
        return {};
    // The profile line comes first, followed by one line for each entry in Failed.
    QStringList lines{
        Tr(QStringLiteral("Limit profile: %1")).arg(QString::fromStdString(verdict->Profile))};
    for (const TFailedLimit& failed : verdict->Failed)
        lines << failedText(analysis, failed, decimal);
    return lines;
}

QString TargetText(const TExposureAnalysis& analysis, QChar decimal) {
    const auto target = analysis.Target();
    if (!target)
        return {};
    const QString dose = number(target->Target, decimal) + QLatin1Char(' ') + analysis.DoseUnit();
    if (target->ReachedAtS)
        return Tr(QStringLiteral("Target dose %1 reached after %2"))
            .arg(dose, secondsText(*target->ReachedAtS));
    // Without a reached time, the shortfall is shown in the dose unit.
    return Tr(QStringLiteral("Target dose %1 not reached: %2 short"))
        .arg(dose, number(target->Shortfall, decimal) + QLatin1Char(' ') + analysis.DoseUnit());
}

QString TargetMarkText(const TExposureAnalysis& analysis) {
    const auto target = analysis.Target();
    if (!target || !target->ReachedAtS)
        return {};
    return Tr(QStringLiteral("Target %1")).arg(secondsText(*target->ReachedAtS));
}

QString DoseCaption(const TExposureAnalysis& analysis) {
    return Tr(QStringLiteral("Dose")) + QStringLiteral(" (%1)").arg(analysis.DoseUnit());
}

QString PassSummaryText(const TExposureAnalysis& analysis, QChar decimal) {
    return Tr(QStringLiteral("Passes at or above %1: %2"))
        .arg(number(analysis.EffectiveLevel(), decimal) + QLatin1Char(' ') +
             analysis.IrradianceUnit())
        .arg(analysis.Passes().size());
}

QStringList PassColumnCaptions(const TExposureAnalysis& analysis) {
    const QString irradiance = QStringLiteral(" (%1)").arg(analysis.IrradianceUnit());
    return {Tr(QStringLiteral("No.")),
            Tr(QStringLiteral("Start")),
            Tr(QStringLiteral("Duration")),
            Tr(QStringLiteral("Peak")) + irradiance,
            Tr(QStringLiteral("Average")) + irradiance,
            DoseCaption(analysis)};
}

QStringList PassCells(const TExposureAnalysis& analysis, const TPass& pass, int number,
                      QChar decimal) {
    // StartDateTime is counted in days, so the pass start in seconds is divided by 86400; a pass
    // 3600 s in adds 1/24 of a day before the clock time is formatted.
    const double start = analysis.StartDateTime() + pass.StartS / 86400.0;
    return {QString::number(number),
            FormatClockTime(start, FormatSettings.TimeSeparator),
            durationText(pass.DurationS),
            FormatResult(pass.Peak, decimal),
            FormatResult(pass.Average, decimal),
            FormatResult(pass.Dose, decimal)};
}
