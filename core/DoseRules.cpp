/*
 * Applies two shared rules: it turns a time window into row numbers, and it turns dose sums into
 * the figures of a stretch.
 */
#include "core/DoseRules.h"

#include <cmath>

TRowRange WindowRows(double low, double high, double interval, int rowCount) {
    if (!(low >= 0))
        low = 0;
    if (!(high >= low) || !(interval > 0) || rowCount <= 0)
        return {1, 0};
    // Clamped in double first, so a window far beyond the end never overflows an int.
    const double first = std::floor(low / interval) + 1;
    const double last = std::floor(high / interval) + 1;
    TRowRange rows;
    // With interval 2, low 3, high 9 and 10 rows, first = floor(1.5) + 1 = 2 and last = floor(4.5)
    // + 1 = 5, so the range is rows 2 to 5.
    rows.First = first > rowCount ? rowCount + 1 : static_cast<int>(first);
    rows.Last = last > rowCount ? rowCount : static_cast<int>(last);
    return rows;
}

TStretchFigures StretchFigures(const TDoseSums& sums, double interval) {
    TStretchFigures figures;
    figures.Dose = sums.Dose(interval);
    figures.Max = sums.Maximum;
    // Without samples the minimum still holds its start value, so Average and Min stay empty.
    if (sums.Count > 0) {
        figures.Average = static_cast<double>(sums.Average());
        figures.Min = sums.Minimum;
    }
    return figures;
}
