// The running dose, its agreement with the overall dose, and the target dose.

#include "core/RunningDose.h"
#include "core/DoseRules.h"
#include "core/Passes.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

TEST(RunningDoseTest, AccumulatesSampleBySample) {
    EXPECT_EQ(RunningDose(std::vector<double>{1, 2, 3, -1}, 2),
              (std::vector<double>{0.5, 1.5, 3.0, 2.5}));
    EXPECT_TRUE(RunningDose({}, 2).empty());
    EXPECT_EQ(RunningDose(std::vector<double>{1, 2}, 0), (std::vector<double>{0, 0}));
}

TEST(RunningDoseTest, EveryStrideCountsBackFromTheLastSample) {
    const std::vector<double> values = {1, 2, 3, 4, 5, 6, 7}; // at 1 a second
    // Running dose 1 3 6 10 15 21 28; every third from the last: samples 0, 3, 6.
    EXPECT_EQ(RunningDoseEvery(values, 1, 3), (std::vector<double>{1, 10, 28}));
    EXPECT_EQ(RunningDoseEvery(values, 1, 2), (std::vector<double>{1, 6, 15, 28}));
    EXPECT_EQ(RunningDoseEvery(values, 1, 7), (std::vector<double>{28}));
    EXPECT_EQ(RunningDoseEvery(values, 1, 100), (std::vector<double>{28}));
    EXPECT_EQ(RunningDoseEvery(values, 2, 1), RunningDose(values, 2));
    EXPECT_TRUE(RunningDoseEvery({}, 1, 3).empty());
}

TEST(RunningDoseTest, EndsAtTheOverallDose) {
    // 1e16 + 1 is 1e16 in double precision: four ones added one by one would vanish.
    const std::vector<double> exact = {1e16, 1, 1, 1, 1};
    EXPECT_EQ(RunningDose(exact, 1).back(), 10000000000000004.0);

    // A long recording at 10 samples a second, where 1 / 10 is not exact: the last running
    // dose and a pass over everything equal the overall dose as the information list
    // computes it (the extended sum times the interval).
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i)
        values.push_back(0.1 + (i % 7) * 0.37);
    TDoseSums overall;
    overall.Add(values.data(), values.data() + values.size());
    const double overallDose = static_cast<double>(overall.Sum.Value() * (1.0 / 10));

    std::vector<double> running(values.size());
    FillRunningDose(values, 10, running);
    EXPECT_EQ(running.back(), overallDose);
    EXPECT_EQ(RunningDoseEvery(values, 10, 7).back(), overallDose);
    const std::vector<TPass> passes = FindPasses(values, 10, {0, 0, 0});
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].Dose, overallDose);
}

TEST(RunningDoseTest, TargetDose) {
    // Samples 1, 2, 3, 4 at 2 a second: running dose 0.5, 1.5, 3, 5 (ends of 0.5 to 2 s).
    const std::vector<double> values = {1, 2, 3, 4};
    struct Case {
        const char* name;
        double target;
        std::optional<double> reachedAt;
        double shortfall;
    };
    const Case cases[] = {
        {"reached exactly at a sample", 3, 1.5, 0},
        {"just above a sample's dose", 3.0001, 2.0, 0},
        {"the total", 5, 2.0, 0},
        {"nothing needed", 0, 0.5, 0},
        {"never reached", 6.5, std::nullopt, 1.5},
    };
    for (const Case& c : cases) {
        const TTargetDose t = FindTargetDose(values, 2, c.target);
        EXPECT_EQ(t.Target, c.target) << c.name;
        EXPECT_EQ(t.ReachedAtS, c.reachedAt) << c.name;
        EXPECT_EQ(t.Shortfall, c.shortfall) << c.name;
        EXPECT_EQ(t.TotalDose, t.ReachedAtS ? 0.0 : 5.0) << c.name;
    }

    // Negative values let the running dose fall: the first time counts.
    const TTargetDose first = FindTargetDose(std::vector<double>{2, -2, 2}, 1, 2);
    EXPECT_EQ(first.ReachedAtS, 1.0);
    const TTargetDose empty = FindTargetDose({}, 1, 2);
    EXPECT_EQ(empty.ReachedAtS, std::nullopt);
    EXPECT_EQ(empty.Shortfall, 2);
    const TTargetDose noRate = FindTargetDose(values, 0, 2);
    EXPECT_EQ(noRate.ReachedAtS, std::nullopt);
    EXPECT_EQ(noRate.Shortfall, 2);
}

} // namespace
