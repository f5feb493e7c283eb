#pragma once
// The exposure analysis of the open measurement: its passes, running dose, the moment a
// target dose is reached and the verdict of the limit profile in use, with the settings they
// follow. Figures are in the display unit when one is chosen and the measurement's unit is
// one the program converts, else in the measurement's own unit; the level, the target and
// the limits are read in that same unit, so that the window and `--evaluate --json` agree.
//
// The settings are kept in a section of their own, written at each change:
//
//   [ExposureAnalysis]
//   min_gap=0
//   min_duration=0
//   target_dose=150
//   profile=Conveyor A
//   unit=W/m²
//   report_passes=true
//   show_running_dose=true
//
// The level is kept for the session only: it belongs to a measurement's scale.

#include "core/AcceptanceLimits.h"
#include "core/Passes.h"
#include "core/RunningDose.h"
#include "core/Units.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TMeasurementDocument;

class TExposureAnalysis : public QObject {
    Q_OBJECT

  public:
    explicit TExposureAnalysis(TMeasurementDocument& document, QObject* parent = nullptr)
        : QObject(parent), document_(document) {}

    // Takes the stored settings into use (at start, after the store was checked).
    void ReadSettings();

    // The pass level; nothing means the measurement's trigger threshold.
    std::optional<double> Level() const { return level_; }
    void SetLevel(std::optional<double> level);
    double MinGapS() const { return minGapS_; }
    void SetMinGapS(double seconds);
    double MinDurationS() const { return minDurationS_; }
    void SetMinDurationS(double seconds);
    // The target dose; nothing (or a value that is not above 0) is no target.
    std::optional<double> TargetDose() const { return targetDose_; }
    void SetTargetDose(std::optional<double> dose);
    // The limit profile in use, by name; empty for none.
    QString ProfileName() const { return profileName_; }
    void SetProfileName(const QString& name);
    // The unit figures are shown in; nothing for the measurement's own.
    std::optional<TUnit> DisplayUnit() const { return displayUnit_; }
    void SetDisplayUnit(std::optional<TUnit> unit);
    // The pass table goes into the report.
    bool PassesInReport() const { return passesInReport_; }
    void SetPassesInReport(bool on);
    // The running dose is drawn on the overview chart (a view choice: nothing is computed
    // anew, runningDoseShownChanged tells the chart).
    bool RunningDoseShown() const { return runningDoseShown_; }
    void SetRunningDoseShown(bool on);

    // Computes everything anew from the document's values (after a measurement was shown,
    // its values brought up to date); with no measurement loaded, clears.
    void Evaluate();
    void Clear();

    bool HasMeasurement() const { return loaded_; }
    // The display unit is in use (the measurement's unit is one the program converts).
    bool Converting() const { return converting_; }
    QString IrradianceUnit() const { return irradianceUnit_; }
    QString DoseUnit() const { return doseUnit_; }
    // The level passes were found with, in the shown unit.
    double EffectiveLevel() const { return effectiveLevel_; }
    // The passes with peak, average and dose in the shown units.
    const std::vector<TPass>& Passes() const { return passes_; }
    // The running dose for the chart, in the shown dose unit: entry i is reached at
    // RunningDoseFirstS() + i x RunningDoseStepS(), the last at the end of the last sample
    // with the whole dose. Every sample of up to about a million, of longer recordings every
    // few (counted back from the last), so that the curve costs a few MB however long the
    // recording. Never null; a new array at each evaluation, so that a chart may keep the one
    // it draws.
    std::shared_ptr<const std::vector<double>> RunningDoseCurve() const { return runningDose_; }
    double RunningDoseFirstS() const { return runningDoseFirstS_; }
    double RunningDoseStepS() const { return runningDoseStepS_; }
    double TotalDose() const { return runningDose_->empty() ? 0.0 : runningDose_->back(); }
    double SampleRate() const { return sampleRate_; }
    double Peak() const { return peak_; }
    // The measurement's start as a date-time value (days since 30 December 1899).
    double StartDateTime() const { return startDateTime_; }
    std::optional<TTargetDose> Target() const { return target_; }
    std::optional<TVerdict> Verdict() const { return verdict_; }
    // Why the profile in use could not be read (it was removed, a stored value is broken).
    QString ProfileError() const { return profileError_; }
    // Something of the analysis is in use for the report: passes, a target or a profile.
    bool InUse() const { return passesInReport_ || targetDose_ || !profileName_.isEmpty(); }

  signals:
    // The figures above changed (a measurement was evaluated or closed, a setting changed).
    void evaluated();
    void runningDoseShownChanged(bool shown);

  private:
    void settingChanged();
    void store() const;

    TMeasurementDocument& document_;
    std::optional<double> level_;
    double minGapS_ = 0;
    double minDurationS_ = 0;
    std::optional<double> targetDose_;
    QString profileName_;
    std::optional<TUnit> displayUnit_;
    bool passesInReport_ = false;
    bool runningDoseShown_ = true;

    bool loaded_ = false;
    bool converting_ = false;
    QString irradianceUnit_;
    QString doseUnit_;
    double effectiveLevel_ = 0;
    std::vector<TPass> passes_;
    std::shared_ptr<const std::vector<double>> runningDose_ =
        std::make_shared<const std::vector<double>>();
    double runningDoseFirstS_ = 0;
    double runningDoseStepS_ = 0;
    double sampleRate_ = 0;
    double peak_ = 0;
    double startDateTime_ = 0;
    std::optional<TTargetDose> target_;
    std::optional<TVerdict> verdict_;
    QString profileError_;
};
