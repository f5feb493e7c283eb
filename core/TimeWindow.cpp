/*
 * Range rules for the chart time axes: validRange bounds the ends and widths an axis takes,
 * ShowableRange orders and widens a range until those bounds hold, and the overview and
 * window-line rules build on WithMargin.
 */
#include "core/TimeWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The narrowest and widest ranges an axis shows.
constexpr double MinimumRangeSize = 1e-280;
constexpr double MaximumRangeSize = 1e250;

// Rejects ends past ±1e250, widths outside 1e-280 to 1e250, and ends of one sign whose ratio
// overflows, such as 1e-300 and 1e10.
bool validRange(double lower, double upper) {
    return lower > -MaximumRangeSize && upper < MaximumRangeSize &&
           std::abs(lower - upper) > MinimumRangeSize &&
           std::abs(lower - upper) < MaximumRangeSize &&
           !(lower > 0 && std::isinf(upper / lower)) && !(upper < 0 && std::isinf(lower / upper));
}

} // namespace

TTimeRange WithMargin(TTimeRange range, double marginPercent) {
    if (range.Upper - range.Lower == 0) {
        range.Lower -= 1;
        range.Upper += 1;
    }
    const double margin = marginPercent / 100 * (range.Upper - range.Lower);
    return {range.Lower - margin, range.Upper + margin};
}

std::optional<TTimeRange> ShowableRange(double low, double high) {
    if (std::isnan(low) || std::isnan(high))
        return std::nullopt;
    if (low > high)
        std::swap(low, high);
    if (!validRange(low, high))
        high = low + std::max(std::abs(low) * 1e-12, 1e-12);
    if (!validRange(low, high))
        return std::nullopt;
    return TTimeRange{low, high};
}

TTimeRange OverviewTimeRange(int rowCount, int valueColumns, double interval) {
    // Without rows or value columns both ends are -interval, and WithMargin then widens that
    // zero-size range by 1 on each side.
    const double last = rowCount > 0 && valueColumns > 0 ? (rowCount - 1) * interval : -interval;
    return WithMargin({-interval, last}, 1);
}

void KeepWindowInside(double& first, double& second, TTimeRange overview) {
    const auto keepInside = [&overview](double& x, double share) {
        // The negated test also moves a line that is NaN.
        if (!(x <= overview.Upper) || x < overview.Lower)
            x = share * overview.Upper;
    };
    keepInside(first, 0.1);
    keepInside(second, 0.9);
}
