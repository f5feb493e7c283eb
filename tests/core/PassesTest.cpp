// Passes: where they start and end, how gaps merge them and short ones drop out, and the
// figures of each.

#include "core/Passes.h"

#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(PassesTest, Boundaries) {
    struct Case {
        const char* name;
        std::vector<double> values;
        TPassSettings settings;
        std::vector<std::pair<std::size_t, std::size_t>> passes; // first sample, sample count
    };
    // Two samples a second: 1 sample = 0.5 s.
    const Case cases[] = {
        {"touching the first and the last sample", {3, 1, 0, 4, 5}, {2, 0, 0}, {{0, 1}, {3, 2}}},
        {"a single sample equal to the level", {0, 2, 0}, {2, 0, 0}, {{1, 1}}},
        {"all samples above", {2, 3, 4}, {2, 0, 0}, {{0, 3}}},
        {"none above", {0, 1, 1.99}, {2, 0, 0}, {}},
        {"no samples", {}, {2, 0, 0}, {}},
        {"a shorter gap merges, a longer one does not",
         {3, 0, 0, 3, 1, 0, 0, 0, 4},
         {2, 1.5, 0},
         {{0, 4}, {8, 1}}},
        {"a gap as long as the minimum keeps passes apart",
         {3, 0, 0, 3},
         {2, 1.0, 0},
         {{0, 1}, {3, 1}}},
        {"shorter passes drop, one as long as the minimum stays",
         {3, 0, 3, 3, 3, 0, 3, 3},
         {2, 0, 1.0},
         {{2, 3}, {6, 2}}},
        {"the duration counts after merging", {3, 0, 3}, {2, 1.0, 1.5}, {{0, 3}}},
        {"a value that is not a number is below the level",
         {3, nan, 3},
         {2, 0, 0},
         {{0, 1}, {2, 1}}},
        {"a negative level", {-1, -3, -0.5}, {-2, 0, 0}, {{0, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<TPass> passes = FindPasses(c.values, 2, c.settings);
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (const TPass& p : passes)
            found.emplace_back(p.FirstSample, p.SampleCount);
        EXPECT_EQ(found, c.passes) << c.name;
    }
}

TEST(PassesTest, FiguresOfEachPass) {
    // Level 2, 2 samples a second, gaps under 1.5 s merged: samples 1..4 form one pass with
    // its gap (4 + 1 + 0 + 6 = 11), sample 9 another after a gap of 2 s.
    const std::vector<double> values = {0, 4, 1, 0, 6, 0, 0, 0, 0, 3};
    const std::vector<TPass> passes = FindPasses(values, 2, {2, 1.5, 0});
    ASSERT_EQ(passes.size(), 2u);
    struct Expected {
        double start, duration, peak, average, dose;
    };
    const Expected expected[] = {{0.5, 2.0, 6, 2.75, 5.5}, {4.5, 0.5, 3, 3, 1.5}};
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(passes[i].StartS, expected[i].start) << i;
        EXPECT_EQ(passes[i].DurationS, expected[i].duration) << i;
        EXPECT_EQ(passes[i].Peak, expected[i].peak) << i;
        EXPECT_EQ(passes[i].Average, expected[i].average) << i;
        EXPECT_EQ(passes[i].Dose, expected[i].dose) << i;
    }
}

TEST(PassesTest, TimesAreSampleCountsOverTheRate) {
    // At 10 samples a second, sample 3 starts at 0.3 s and 7 samples last 0.7 s, as written,
    // not 3 x 0.1 = 0.30000000000000004.
    const std::vector<double> values = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<TPass> passes = FindPasses(values, 10, {1, 0, 0});
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].StartS, 0.3);
    EXPECT_EQ(passes[0].DurationS, 0.7);
    EXPECT_TRUE(FindPasses(values, 0, {1, 0, 0}).empty());
}

} // namespace
