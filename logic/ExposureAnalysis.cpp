/*
 * Holds the exposure-analysis settings and recomputes the figures from the document. Each setter
 * normalises its value, writes all settings to QSettings and calls Evaluate. Evaluate reads the
 * document's header and sample values, finds passes and the running dose on the first value
 * column, and converts the figures to the display unit when conversion applies. It then judges the
 * run against the named limit profile and emits evaluated. Clear resets the figures when no
 * measurement is loaded. SetRunningDoseShown stores without evaluating, since it only changes what
 * the chart draws.
 */
#include "logic/ExposureAnalysis.h"

#include "core/SampleValues.h"
#include "core/Units.h"
#include "logic/LimitProfiles.h"
#include "logic/MeasurementDocument.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <span>

namespace {

const QString Section = QStringLiteral("ExposureAnalysis");

// Missing, zero and negative values all become no value. NaN also fails the > 0 test and is
// dropped.
std::optional<double> positive(std::optional<double> value) {
    return value && *value > 0 ? value : std::nullopt;
}

// NaN compares false with > 0, so it becomes 0 as well.
double notNegative(double value) {
    return value > 0 ? value : 0.0;
}

} // namespace

void TExposureAnalysis::ReadSettings() {
    QSettings settings;
    settings.beginGroup(Section);
    minGapS_ = notNegative(settings.value(QStringLiteral("min_gap")).toDouble());
    minDurationS_ = notNegative(settings.value(QStringLiteral("min_duration")).toDouble());
    bool ok = false;
    const double target = settings.value(QStringLiteral("target_dose")).toDouble(&ok);
    targetDose_ = positive(ok ? std::optional(target) : std::nullopt);
    profileName_ = settings.value(QStringLiteral("profile")).toString();
    displayUnit_ = RecogniseUnit(settings.value(QStringLiteral("unit")).toString());
    // A dose unit is refused as the display unit: the display unit is the irradiance unit, and
    // Evaluate derives the dose unit from it with DoseUnitFor.
    if (displayUnit_ && IsDoseUnit(*displayUnit_))
        displayUnit_.reset();
    passesInReport_ = settings.value(QStringLiteral("report_passes"), false).toBool();
    runningDoseShown_ = settings.value(QStringLiteral("show_running_dose"), true).toBool();
    // Evaluate runs once, after every setting has been read, instead of once per setter.
    Evaluate();
    emit runningDoseShownChanged(runningDoseShown_);
}

void TExposureAnalysis::SetLevel(std::optional<double> level) {
    // Infinite and NaN levels become no level, which means the measurement's trigger threshold is
    // used.
    level_ = level && std::isfinite(*level) ? level : std::nullopt;
    settingChanged();
}

void TExposureAnalysis::SetMinGapS(double seconds) {
    minGapS_ = notNegative(seconds);
    settingChanged();
}

void TExposureAnalysis::SetMinDurationS(double seconds) {
    minDurationS_ = notNegative(seconds);
    settingChanged();
}

void TExposureAnalysis::SetTargetDose(std::optional<double> dose) {
    targetDose_ = positive(dose);
    settingChanged();
}

void TExposureAnalysis::SetProfileName(const QString& name) {
    profileName_ = name;
    settingChanged();
}

void TExposureAnalysis::SetDisplayUnit(std::optional<TUnit> unit) {
    if (unit && IsDoseUnit(*unit))
        unit.reset();
    // A level the user gave keeps its meaning in the new unit.
    const std::optional<TUnit> fileUnit = RecogniseUnit(document_.Header().Unit);
    // The level is converted only when a measurement is loaded and its unit is a recognised,
    // non-dose unit. It is converted from the unit it was entered in: the display unit if
    // conversion was active, else the file's unit. It is converted to the new unit, or to the
    // file's unit when the new unit is none.
    if (level_ && loaded_ && fileUnit && !IsDoseUnit(*fileUnit))
        level_ = TUnitConversion{converting_ ? displayUnit_ : fileUnit, unit ? unit : fileUnit}
                     .Irradiance(*level_);
    displayUnit_ = unit;
    settingChanged();
}

void TExposureAnalysis::SetPassesInReport(bool on) {
    passesInReport_ = on;
    settingChanged();
}

void TExposureAnalysis::SetRunningDoseShown(bool on) {
    runningDoseShown_ = on;
    store();
    emit runningDoseShownChanged(on);
}

void TExposureAnalysis::settingChanged() {
    store();
    Evaluate();
}

void TExposureAnalysis::store() const {
    QSettings settings;
    settings.beginGroup(Section);
    settings.setValue(QStringLiteral("min_gap"), minGapS_);
    settings.setValue(QStringLiteral("min_duration"), minDurationS_);
    settings.setValue(QStringLiteral("target_dose"),
                      targetDose_ ? QVariant(*targetDose_) : QVariant(QString()));
    settings.setValue(QStringLiteral("profile"), profileName_);
    // Stored as text with UnitText and read back with RecogniseUnit; an empty string means the
    // measurement's own unit.
    settings.setValue(QStringLiteral("unit"), displayUnit_ ? UnitText(*displayUnit_) : QString());
    settings.setValue(QStringLiteral("report_passes"), passesInReport_);
    settings.setValue(QStringLiteral("show_running_dose"), runningDoseShown_);
}

void TExposureAnalysis::Clear() {
    loaded_ = false;
    converting_ = false;
    passes_.clear();
    // A new empty array replaces the old one instead of clearing it, so a chart still holding the
    // previous curve keeps it intact. TotalDose then reads 0.
    runningDose_ = std::make_shared<const std::vector<double>>();
    sampleRate_ = 0;
    peak_ = 0;
    effectiveLevel_ = 0;
    target_.reset();
    verdict_.reset();
    profileError_.clear();
    emit evaluated();
}

void TExposureAnalysis::Evaluate() {
    const TMeasurementHeader& header = document_.Header();
    TSampleValues& values = document_.Values();
    if (!header.Loaded || values.Rows() == 0 || values.ValueColumns() == 0) {
        Clear();
        return;
    }
    loaded_ = true;
    const std::optional<TUnit> fileUnit = RecogniseUnit(header.Unit);
    // Conversion needs a display unit and a recognised file unit that is not a dose unit.
    // Otherwise units keeps no From and no To.
    converting_ = displayUnit_ && fileUnit && !IsDoseUnit(*fileUnit);
    TUnitConversion units;
    if (converting_) {
        units.From = fileUnit;
        units.To = displayUnit_;
    }
    irradianceUnit_ = converting_ ? UnitText(*displayUnit_) : header.Unit;
    doseUnit_ = converting_ ? UnitText(DoseUnitFor(*displayUnit_)) : header.DoseUnit;
    startDateTime_ = header.StartDate + header.StartTime;

    // Passes and the running dose follow the first value column, read in place when it is
    // the only one.
    std::vector<double> storage;
    const std::span<const double> column = FirstValueColumn(values, storage);
    const double rate = header.SampleRate;
    sampleRate_ = rate;

    effectiveLevel_ = level_ ? *level_ : units.Irradiance(header.Threshold);
    // Passes are searched on the raw column values, so a user level, given in the shown unit, is
    // converted back to the file's unit. The header threshold is already in the file's unit.
    const double fileLevel = level_ ? units.IrradianceBack(*level_) : header.Threshold;
    passes_ = FindPasses(column, rate, {fileLevel, minGapS_, minDurationS_});
    for (TPass& pass : passes_) {
        pass.Peak = units.Irradiance(pass.Peak);
        pass.Average = units.Irradiance(pass.Average);
        pass.Dose = units.Dose(pass.Dose);
    }

    // At most about a million points: no more than a chart shows, 8 MB however long the
    // recording.
    constexpr std::size_t MaxDosePoints = std::size_t{1} << 20;
    // The stride is the ceiling of samples divided by 2^20. For example, 1,048,576 samples give a
    // stride of 1, 1,048,577 give 2, and 10,000,000 give 10.
    const std::size_t stride = (column.size() + MaxDosePoints - 1) / MaxDosePoints;
    auto runningDose =
        std::make_shared<std::vector<double>>(RunningDoseEvery(column, rate, stride));
    runningDoseStepS_ = static_cast<double>(stride) / rate;
    // The curve is counted back from the last sample. With 25 samples and a stride of 10, (25 − 1)
    // % 10 + 1 = 5, so entries fall at samples 5, 15 and 25, and the last entry marks the end of
    // the last sample.
    runningDoseFirstS_ = static_cast<double>((column.size() - 1) % stride + 1) / rate;
    // The total converted as a single figure, so that it equals the dose the verdict judges.
    const double total = units.Dose(runningDose->back());
    target_.reset();
    if (targetDose_) {
        TTargetDose target = FindTargetDose(column, rate, units.DoseBack(*targetDose_));
        target.Target = *targetDose_;
        if (!target.ReachedAtS)
            target.Shortfall = *targetDose_ - total;
        target_ = target;
    }
    const double doseFactor = units.DoseFactor();
    for (double& dose : *runningDose)
        dose *= doseFactor;
    // After scaling, the last entry is replaced with total, so TotalDose gives exactly the figure
    // the shortfall and the verdict used.
    runningDose->back() = total;
    runningDose_ = std::move(runningDose);
    // The early return leaves at least one row and one value column, so the column is taken as
    // non-empty here.
    const auto largest = std::max_element(column.begin(), column.end());
    peak_ = units.Irradiance(*largest);

    verdict_.reset();
    profileError_.clear();
    // The profile is read anew at each evaluation. A read failure leaves no verdict and keeps the
    // reason for ProfileError.
    if (!profileName_.isEmpty()) {
        const TLimitsParse profile = ReadLimitProfile(profileName_);
        if (profile.Profile)
            verdict_ =
                JudgeRun(*profile.Profile, {total, peak_, static_cast<long long>(passes_.size())});
        else
            profileError_ = QString::fromStdString(profile.Error);
    }
    emit evaluated();
}
