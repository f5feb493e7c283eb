// The rows a zoom window covers and the extended-precision sums.

#include "core/DoseRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each row stands for one interval starting at (row - 1) * interval seconds. A window takes every
// row whose interval it touches, clipped to 1..rows. So 2.5..5.5 at 1 s touches rows 3 to 6, and
// 9.5..12 touches only row 10.
TEST(DoseRulesTest, WindowRows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double low, high, interval;
        int rows;
        int first, last; // last < first: no row
    };
    const Case cases[] = {
        {"edges between samples", 2.5, 5.5, 1, 10, 3, 6},
        {"from 0 s takes the first sample", 0, 3, 1, 4, 1, 4},
        {"whole measurement", -1.1, 9.1, 1, 10, 1, 10},
        {"before the start", -3, -0.5, 1, 10, 1, 0},
        {"between first and second sample", 0.2, 0.8, 1, 10, 1, 1},
        {"edges on samples at 2/s", 1.0, 2.0, 0.5, 10, 3, 5},
        {"beyond the end", 5, 100, 1, 10, 6, 10},
        {"after the end", 20, 30, 1, 10, 11, 10},
        {"low edge in the last sample's interval", 9.5, 12, 1, 10, 10, 10},
        {"far beyond int range", 0, 1e300, 0.5, 10, 1, 10},
        {"low not a number", nan, 2, 1, 10, 1, 3},
        {"no rows", 0, 5, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const TRowRange r = WindowRows(c.low, c.high, c.interval, c.rows);
        // An empty range is checked only through Empty(), since its First and Last are not fixed
        // by the test.
        if (c.last < c.first) {
            EXPECT_TRUE(r.Empty()) << c.name;
        } else {
            EXPECT_EQ(r.First, c.first) << c.name;
            EXPECT_EQ(r.Last, c.last) << c.name;
        }
    }
}

TEST(DoseRulesTest, SumKeepsWhatDoublesLose) {
    // 1e16 + 1 is 1e16 in double precision; four ones added one by one vanish there.
    TExtendedSum sum;
    for (double v : {1e16, 1.0, 1.0, 1.0, 1.0})
        sum.Add(v);
    EXPECT_EQ(sum.Value(), 10000000000000004.0L);
}

// Maximum starts at 0 and Minimum at 1e9. So values that are all negative leave Maximum at 0, and
// an empty sum reports a minimum of 1e9. Average is the sum divided by the count: -4 / 2 gives -2.
TEST(DoseRulesTest, MaximumStartsAtZeroMinimumAtOneBillion) {
    TDoseSums negative;
    for (double v : {-1.0, -3.0})
        negative.Add(v);
    EXPECT_EQ(negative.Maximum, 0.0);
    EXPECT_EQ(negative.Minimum, -3.0);
    EXPECT_EQ(negative.Average(), -2.0L);

    TDoseSums none;
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.Minimum, 1e9);

    TDoseSums withNan;
    for (double v : {2.0, std::numeric_limits<double>::quiet_NaN()})
        withNan.Add(v);
    EXPECT_TRUE(std::isnan(withNan.Minimum)); // an unordered comparison takes the value
    EXPECT_TRUE(std::isnan(withNan.Maximum));
}

} // namespace
