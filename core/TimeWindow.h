#pragma once
// The time ranges the charts show and where the zoom window lies after a measurement was
// read: plain rules shared by the overview chart, the zoom chart and the evaluation
// without a window.

#include <optional>

// A range of the time axis, in seconds.
struct TTimeRange {
    double Lower = 0;
    double Upper = 0;
};

// Widens a range by marginPercent of its size at each end; a range of size 0 is first
// widened by 1 each side.
TTimeRange WithMargin(TTimeRange range, double marginPercent);

// The range [low, high] as a chart axis can show it: ends in order, a width of 0 widened
// upwards by a hair (so the rows a window holds stay those of its lower end); none when
// an end is not a number or the range is too wide or too far out.
std::optional<TTimeRange> ShowableRange(double low, double high);

// The overview chart's time axis for rowCount rows of valueColumns values, one row every
// `interval` seconds: from -interval (where the curve rises to the first sample) to the
// last sample, 1 % margin at each end.
TTimeRange OverviewTimeRange(int rowCount, int valueColumns, double interval);

// The window lines at first and second seconds after a read whose overview shows
// `overview`: a line outside it goes to 10 % (first) or 90 % (second) of its upper end; a
// line inside stays where the user left it.
void KeepWindowInside(double& first, double& second, TTimeRange overview);

// Where the window lines stand before the user moves them.
inline constexpr double FirstWindowLineStart = 200;
inline constexpr double SecondWindowLineStart = 400;
