#pragma once
// The exposure analysis in words, as the passes page and the report show it: the verdict,
// the target dose result and the cells of the pass table, translated.

#include <QChar>
#include <QString>
#include <QStringList>

class TExposureAnalysis;
struct TPass;

// "PASS", "FAIL", or nothing without a verdict.
QString VerdictHeadline(const TExposureAnalysis& analysis);
// The profile and, for a FAIL, each limit that failed: "dose too low: 120 mJ/cm² (minimum
// 150)"; why the profile could not be used when it could not.
QStringList VerdictDetails(const TExposureAnalysis& analysis, QChar decimal);
// "Target dose 150 mJ/cm² reached after 00:01:40" or "... not reached: 30 mJ/cm² short";
// nothing without a target.
QString TargetText(const TExposureAnalysis& analysis, QChar decimal);
// The label of the target dose mark on the chart, "Target 00:01:40:000"; nothing when the
// target is not reached.
QString TargetMarkText(const TExposureAnalysis& analysis);
// "Dose (mJ/cm²)": the pass table's dose column and the running dose axis.
QString DoseCaption(const TExposureAnalysis& analysis);
// "Passes at or above 5 mW/cm²: 12".
QString PassSummaryText(const TExposureAnalysis& analysis, QChar decimal);
// The pass table's column captions, with the units shown.
QStringList PassColumnCaptions(const TExposureAnalysis& analysis);
// The cells of the pass numbered `number` (from 1): number, clock start, duration (with hours
// only from one hour on), peak, average, dose.
QStringList PassCells(const TExposureAnalysis& analysis, const TPass& pass, int number,
                      QChar decimal);
