#pragma once
// A measurement file read and evaluated without a window, as File > Open leaves it: the whole
// measurement and the zoom window where a first read puts it. The tab-separated and the JSON
// output of --evaluate, the CSV export and the folder summary all read files through here, so
// their figures are the same. Touches no process-wide setting: files may be evaluated on
// several threads at once.

#include "core/DoseRules.h"
#include "core/MeasurementHeader.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "core/TimeWindow.h"

#include <QString>
#include <optional>

class TFileEvaluation {
  public:
    // Reads and evaluates fileName; throws std::runtime_error with the text the user is shown
    // when the file cannot be read, holds no samples or a value is not a number.
    explicit TFileEvaluation(const QString& fileName);
    TFileEvaluation(const TFileEvaluation&) = delete;
    TFileEvaluation& operator=(const TFileEvaluation&) = delete;

    const TMeasurementHeader& Header() const { return header_; }
    // Seconds per sample.
    double Interval() const { return interval_; }
    // The numbers of the value columns.
    const TSampleValues& Values() const { return values_; }
    // Every value column of every row.
    const TDoseSums& Overall() const { return overall_; }
    // The zoom window in seconds; none when the time axis cannot show one.
    const std::optional<TTimeRange>& Window() const { return window_; }
    // The first value column inside the zoom window.
    const TDoseSums& WindowSums() const { return windowSums_; }

  private:
    TMeasurementHeader header_;
    double interval_ = 0;
    TSampleTable table_;
    TSampleValues values_{table_};
    TDoseSums overall_;
    std::optional<TTimeRange> window_;
    TDoseSums windowSums_;
};
