/*
 * Evaluates one measurement file into a JSON object on standard output. A limit profile named in
 * the request is looked up first and takes the place of inline limits. Then the file is read, and
 * figures are converted from the file's unit to the requested irradiance unit. Passes and the
 * target dose are searched on the first value column in the file's own unit, with the asked levels
 * converted back and the results converted forward. Limits give a verdict that sets the exit code.
 * Standard output is written only once the whole text was built.
 */
#include "programs/lumisond/EvaluateJson.h"

#include "core/EvaluationJson.h"
#include "core/Passes.h"
#include "core/RunningDose.h"
#include "core/SampleValues.h"
#include "core/Units.h"
#include "logic/FileEvaluation.h"
#include "logic/LimitProfiles.h"
#include "programs/lumisond/Console.h"
#include "programs/lumisond/ExitCodes.h"

#include <cstdio>
#include <exception>
#include <span>
#include <vector>

namespace {

// A refused request, said as the command line says it.
int refuse(const QString& text) {
    PrintProgramError(text);
    return ExitCode::Usage;
}

// The figures of a stretch in the units shown.
TStretchFigures stretchFigures(const TDoseSums& sums, double interval,
                               const TUnitConversion& units) {
    // StretchFigures works in the file's unit; each figure is converted, Average and Min only when
    // present.
    TStretchFigures figures = StretchFigures(sums, interval);
    figures.Dose = units.Dose(figures.Dose);
    figures.Max = units.Irradiance(figures.Max);
    if (figures.Average)
        figures.Average = units.Irradiance(*figures.Average);
    if (figures.Min)
        figures.Min = units.Irradiance(*figures.Min);
    return figures;
}

} // namespace

int EvaluateFileAsJson(const QString& fileName, const TJsonRequest& request) {
    // A profile that is not kept is refused before the file is read.
    std::optional<TLimitProfile> limits = request.Limits;
    if (!request.Profile.isEmpty()) {
        const TLimitsParse profile = ReadLimitProfile(request.Profile);
        if (!profile.Profile)
            return refuse(QString::fromStdString(profile.Error));
        limits = profile.Profile;
    }

    QByteArray text;
    bool failed = false;
    try {
        const TFileEvaluation evaluation(fileName);
        const TMeasurementHeader& h = evaluation.Header();
        // With no unit asked for, To stays empty and the unit names below are the file's own.
        TUnitConversion units;
        if (request.Unit) {
            units.From = RecogniseUnit(h.Unit);
            units.To = request.Unit;
            // Refused when the file's unit is not recognised or is a dose unit: only irradiance
            // units are converted.
            if (!units.From || IsDoseUnit(*units.From))
                return refuse(
                    QStringLiteral("The measurement's unit \"%1\" cannot be converted to %2")
                        .arg(h.Unit, UnitText(*request.Unit)));
        }
        const double rate = h.SampleRate;

        TEvaluationJson json;
        json.File = fileName;
        json.Serial = h.SerialNumber;
        json.Sensor = h.SpectralRange;
        json.StartDate = h.StartDate;
        json.StartTime = h.StartTime;
        json.SampleRate = h.SampleRate;
        json.Unit = units.To ? UnitText(*units.To) : h.Unit;
        json.DoseUnit = units.To ? UnitText(DoseUnitFor(*units.To)) : h.DoseUnit;
        json.Samples = evaluation.Values().Rows();
        // Duration is the sample count over the rate, e.g. 600 samples at 10 per second give 60 s.
        json.DurationS = static_cast<double>(json.Samples) / rate;
        json.Overall = stretchFigures(evaluation.Overall(), evaluation.Interval(), units);
        const std::optional<TTimeRange>& window = evaluation.Window();
        // With no time window both bounds are NaN.
        json.WindowFromS = window ? window->Lower : std::nan("");
        json.WindowToS = window ? window->Upper : std::nan("");
        json.Window = stretchFigures(evaluation.WindowSums(), evaluation.Interval(), units);

        // Declared before the span so it outlives the values, which may view it.
        std::vector<double> storage;
        const std::span<const double> values = FirstValueColumn(evaluation.Values(), storage);
        // The level is shown in the output unit, but the search runs on the file's values. So an
        // asked level is converted back, e.g. a Level of 5 becomes IrradianceBack(5) for
        // FindPasses, and the file's threshold is converted forward only for display.
        json.Level = request.Level ? *request.Level : units.Irradiance(h.Threshold);
        const double fileLevel = request.Level ? units.IrradianceBack(*request.Level) : h.Threshold;
        json.Passes = FindPasses(values, rate, {fileLevel, request.MinGapS, request.MinDurationS});
        // FindPasses reports in the file's unit, so each pass is converted for output.
        for (TPass& pass : json.Passes) {
            pass.Peak = units.Irradiance(pass.Peak);
            pass.Average = units.Irradiance(pass.Average);
            pass.Dose = units.Dose(pass.Dose);
        }

        if (request.TargetDose) {
            // The search runs in the file's dose unit; Target is then set back to the dose as
            // asked, so the output repeats it unconverted.
            TTargetDose target = FindTargetDose(values, rate, units.DoseBack(*request.TargetDose));
            target.Target = *request.TargetDose;
            // The shortfall against the dose the object shows.
            if (!target.ReachedAtS)
                target.Shortfall = target.Target - units.Dose(target.TotalDose);
            json.TargetDose = target;
        }
        if (limits) {
            // Judged on the converted overall dose and maximum and the pass count, which is why
            // limits are taken in the output unit.
            json.Verdict = JudgeRun(*limits, {json.Overall.Dose, json.Overall.Max,
                                              static_cast<long long>(json.Passes.size())});
            failed = !json.Verdict->Pass;
        }
        text = EvaluationJsonText(json);
    } catch (const std::exception& e) {
        PrintError(QString::fromLocal8Bit(e.what()));
        // Nothing has reached standard output yet, so a failure leaves no partial JSON.
        return ExitCode::Unreadable;
    }
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
    // Failed only when limits were given and the verdict did not pass.
    return failed ? ExitCode::Failed : ExitCode::Done;
}
