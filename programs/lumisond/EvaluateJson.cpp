#include "programs/lumisond/EvaluateJson.h"

#include "core/EvaluationJson.h"
#include "core/Passes.h"
#include "core/RunningDose.h"
#include "logic/LimitProfiles.h"
#include "programs/lumisond/ExitCodes.h"
#include "programs/lumisond/FileEvaluation.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <span>
#include <vector>

namespace {

void printError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

// A refused request, said as the command line says it.
int refuse(const QString& text) {
    printError(QCoreApplication::applicationName() + QStringLiteral(": ") + text);
    return ExitCode::Usage;
}

// From the measurement's units to the ones shown (and back for what the user gave), each
// figure by moving its decimal point: 0.5 mW/cm² is exactly 5 W/m², so a level given in W/m²
// meets the file's values where their decimal texts are equal. Without units nothing changes.
struct TUnitConversion {
    std::optional<TUnit> file;
    std::optional<TUnit> shown;

    static double Convert(double v, std::optional<TUnit> from, std::optional<TUnit> to) {
        return from && to ? ConvertUnit(v, *from, *to).value_or(v) : v;
    }
    static std::optional<TUnit> Dose(std::optional<TUnit> unit) {
        return unit ? std::optional(DoseUnitFor(*unit)) : std::nullopt;
    }
    double Irradiance(double v) const { return Convert(v, file, shown); }
    double Dose(double v) const { return Convert(v, Dose(file), Dose(shown)); }
    double IrradianceBack(double v) const { return Convert(v, shown, file); }
    double DoseBack(double v) const { return Convert(v, Dose(shown), Dose(file)); }
};

TStretchFigures stretchFigures(const TDoseSums& sums, double interval,
                               const TUnitConversion& units) {
    TStretchFigures figures;
    figures.Dose = units.Dose(static_cast<double>(sums.Sum.Value() * interval));
    figures.Max = units.Irradiance(sums.Maximum);
    if (sums.Count > 0) {
        figures.Average = units.Irradiance(static_cast<double>(sums.Average()));
        figures.Min = units.Irradiance(sums.Minimum);
    }
    return figures;
}

// The first value column, the one passes and the running dose follow: the values themselves
// when it is the only one, else copied out of the rows into `storage`.
std::span<const double> firstColumn(const TSampleValues& values, std::vector<double>& storage) {
    const auto rows = static_cast<std::size_t>(values.Rows());
    if (values.ValueColumns() == 0)
        return {};
    if (values.ValueColumns() == 1)
        return {values.RowValues(0), rows};
    storage.resize(rows);
    for (std::size_t r = 0; r < rows; ++r)
        storage[r] = values.RowValues(static_cast<int>(r))[0];
    return storage;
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
        TUnitConversion units;
        if (request.Unit) {
            units.file = RecogniseUnit(h.Unit);
            units.shown = request.Unit;
            if (!units.file || IsDoseUnit(*units.file))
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
        json.Unit = units.shown ? UnitText(*units.shown) : h.Unit;
        json.DoseUnit = units.shown ? UnitText(DoseUnitFor(*units.shown)) : h.DoseUnit;
        json.Samples = evaluation.Values().Rows();
        json.DurationS = static_cast<double>(json.Samples) / rate;
        json.Overall = stretchFigures(evaluation.Overall(), evaluation.Interval(), units);
        const std::optional<TTimeRange>& window = evaluation.Window();
        json.WindowFromS = window ? window->Lower : std::nan("");
        json.WindowToS = window ? window->Upper : std::nan("");
        json.Window = stretchFigures(evaluation.WindowSums(), evaluation.Interval(), units);

        std::vector<double> storage;
        const std::span<const double> values = firstColumn(evaluation.Values(), storage);
        json.Level = request.Level ? *request.Level : units.Irradiance(h.Threshold);
        const double fileLevel = request.Level ? units.IrradianceBack(*request.Level) : h.Threshold;
        json.Passes = FindPasses(values, rate, {fileLevel, request.MinGapS, request.MinDurationS});
        for (TPass& pass : json.Passes) {
            pass.Peak = units.Irradiance(pass.Peak);
            pass.Average = units.Irradiance(pass.Average);
            pass.Dose = units.Dose(pass.Dose);
        }

        if (request.TargetDose) {
            const std::vector<double> running = RunningDose(values, rate);
            TTargetDose target = FindTargetDose(running, rate, units.DoseBack(*request.TargetDose));
            target.Target = *request.TargetDose;
            // The shortfall against the dose the object shows.
            if (!target.ReachedAtS)
                target.Shortfall =
                    target.Target - units.Dose(running.empty() ? 0.0 : running.back());
            json.TargetDose = target;
        }
        if (limits) {
            json.Verdict = JudgeRun(*limits, {json.Overall.Dose, json.Overall.Max,
                                              static_cast<long long>(json.Passes.size())});
            failed = !json.Verdict->Pass;
        }
        text = EvaluationJsonText(json);
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
        return ExitCode::Unreadable;
    }
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
    return failed ? ExitCode::Failed : ExitCode::Done;
}
