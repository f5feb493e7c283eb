#pragma once
// The command-line evaluation as one JSON object on standard output (EvaluationJsonText):
// the figures of the tab-separated output, the passes, the target dose and the verdict.
// Messages go to standard error.

#include "core/AcceptanceLimits.h"
#include "core/Units.h"

#include <QString>
#include <optional>

// What the evaluation is asked for. Levels, doses and limits are in the output unit: the one
// asked for, else the measurement's own.
struct TJsonRequest {
    std::optional<TUnit> Unit;           // an irradiance unit the figures are converted to
    std::optional<double> Level;         // the pass level; the trigger threshold when none
    double MinGapS = 0;                  // shorter gaps merge passes
    double MinDurationS = 0;             // shorter passes are left out
    std::optional<double> TargetDose;    // in the dose unit
    QString Profile;                     // a limit profile kept in the settings
    std::optional<TLimitProfile> Limits; // limits given inline
};

// ExitCode::Done, or Failed when a verdict is FAIL, Unreadable when the file cannot be read,
// Usage when the profile is not kept or the measurement's unit cannot be converted.
int EvaluateFileAsJson(const QString& fileName, const TJsonRequest& request);
