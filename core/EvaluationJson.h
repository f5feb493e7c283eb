#pragma once
// The evaluation of a measurement as one JSON object, for scripts: every number a JSON number
// that reads back as the same double, never formatted text.

#include "core/AcceptanceLimits.h"
#include "core/DoseRules.h"
#include "core/Passes.h"
#include "core/RunningDose.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// Everything the object holds, in the units it is written in.
struct TEvaluationJson {
    QString File;
    QString Serial;
    QString Sensor;
    double StartDate = 0; // whole days since 30 December 1899
    double StartTime = 0; // fraction of a day
    int SampleRate = 0;   // samples per second
    QString Unit;
    QString DoseUnit;
    long long Samples = 0;
    double DurationS = 0;
    TStretchFigures Overall;
    double WindowFromS = 0;
    double WindowToS = 0;
    TStretchFigures Window;
    double Level = 0;
    std::vector<TPass> Passes;
    std::optional<TTargetDose> TargetDose;
    std::optional<TVerdict> Verdict;
};

// The start date and time as ISO 8601 local date-time, "2024-03-15T10:15:00", with
// milliseconds (".250") only when there are any.
QString IsoStartText(double startDate, double startTime);

// The object as compact JSON text ending in a line feed:
// {"file", "serial", "sensor", "start", "sample_rate", "unit", "dose_unit", "samples",
//  "duration_s", "overall": {"dose", "max", "average", "min"}, "window": {"from_s", "to_s",
//  "dose", "max", "average", "min"}, "level", "passes": [{"start_s", "duration_s", "peak",
//  "average", "dose"}], "target_dose": {"value", "reached_at_s", "shortfall"} or null,
//  "verdict": {"profile", "pass", "failed": [{"limit", "measured", "value"}]} or null}.
// "reached_at_s" is null when the target is not reached; "profile" is null for limits without
// a name; a number that is not finite is null.
QByteArray EvaluationJsonText(const TEvaluationJson& evaluation);
