// Acceptance limits: the verdict of a run, and limits written inline.

#include "core/AcceptanceLimits.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(AcceptanceLimitsTest, EachLimitFailsAlone) {
    // The figures after the name are the dose, peak and passes limits, each as a minimum and then
    // a maximum. The failing cases below show this order: 9.99 fails min_dose 10, and 20.5 fails
    // max_dose 20.
    const TLimitProfile profile{"Conveyor A", 10, 20, 1, 2, 2, 3};
    struct Case {
        const char* limit; // nullptr: the run passes
        TRunFigures run;
        double measured, value;
    };
    // Each failing case breaks exactly one limit while its other two figures stay inside. So the
    // verdict must name only that limit, with the measured figure and the limit's value.
    const Case cases[] = {
        {nullptr, {15, 1.5, 2}, 0, 0},
        {nullptr, {10, 1, 2}, 0, 0}, // every minimum met exactly
        {nullptr, {20, 2, 3}, 0, 0}, // every maximum met exactly
        {"min_dose", {9.99, 1.5, 2}, 9.99, 10},
        {"max_dose", {20.5, 1.5, 2}, 20.5, 20},
        {"min_peak", {15, 0.5, 2}, 0.5, 1},
        {"max_peak", {15, 2.01, 2}, 2.01, 2},
        {"min_passes", {15, 1.5, 1}, 1, 2},
        {"max_passes", {15, 1.5, 4}, 4, 3},
    };
    for (const Case& c : cases) {
        const TVerdict v = JudgeRun(profile, c.run);
        EXPECT_EQ(v.Profile, "Conveyor A");
        EXPECT_EQ(v.Pass, c.limit == nullptr) << (c.limit ? c.limit : "pass");
        if (!c.limit) {
            EXPECT_TRUE(v.Failed.empty());
            continue;
        }
        // ASSERT ends this case before Failed[0] is read when the count is not one.
        ASSERT_EQ(v.Failed.size(), 1u) << c.limit;
        EXPECT_EQ(v.Failed[0].Limit, c.limit);
        EXPECT_EQ(v.Failed[0].Measured, c.measured) << c.limit;
        EXPECT_EQ(v.Failed[0].Value, c.value) << c.limit;
    }

    // A dose that is not a number keeps no limit on the dose; no limits at all always pass.
    const TVerdict unknown = JudgeRun(profile, {std::numeric_limits<double>::quiet_NaN(), 1.5, 2});
    // The NaN dose is reported against both dose limits, min_dose first, while peak 1.5 and passes
    // 2 still pass their limits.
    ASSERT_EQ(unknown.Failed.size(), 2u);
    EXPECT_EQ(unknown.Failed[0].Limit, "min_dose");
    EXPECT_EQ(unknown.Failed[1].Limit, "max_dose");
    // A default profile passes even a negative dose and peak and zero passes.
    EXPECT_TRUE(JudgeRun(TLimitProfile{}, {-1, -1, 0}).Pass);
}

TEST(AcceptanceLimitsTest, ParsesInlineLimits) {
    // Spaces around names, values and commas are accepted, and numbers may have an exponent and a
    // leading plus sign.
    const TLimitsParse all =
        ParseLimits(" min_dose=150, max_dose = 2.5e2,min_peak=0.5,max_peak=+3,min_passes=2,"
                    "max_passes=4 ");
    ASSERT_TRUE(all.Profile) << all.Error;
    EXPECT_EQ(all.Profile->MinDose, 150.0);
    EXPECT_EQ(all.Profile->MaxDose, 250.0);
    EXPECT_EQ(all.Profile->MinPeak, 0.5);
    EXPECT_EQ(all.Profile->MaxPeak, 3.0);
    EXPECT_EQ(all.Profile->MinPasses, 2);
    EXPECT_EQ(all.Profile->MaxPasses, 4);

    const TLimitsParse one = ParseLimits("max_peak=2.5");
    ASSERT_TRUE(one.Profile);
    EXPECT_EQ(one.Profile->MaxPeak, 2.5);
    // Every limit not named must test false, so naming one limit sets nothing else.
    EXPECT_FALSE(one.Profile->MinDose || one.Profile->MaxDose || one.Profile->MinPeak ||
                 one.Profile->MinPasses || one.Profile->MaxPasses);
}

TEST(AcceptanceLimitsTest, RefusesBadLimitsWithAReason) {
    struct Case {
        const char* text;
        const char* said; // part of the error text
    };
    // Each case checks only a part of the error text and that no profile came back. The reason
    // must name the wrong entry, value or pair of limits.
    const Case cases[] = {
        {"", "No limits"},
        {"min_dos=1", "Unknown limit \"min_dos\""},
        {"min_dose=1,5", "\"5\" has no value"}, // a decimal comma
        {"min_dose=abc", "\"abc\" of min_dose is not a number"},
        {"min_dose=1.5.2", "\"1.5.2\" of min_dose is not a number"},
        {"max_peak=", "\"\" of max_peak is not a number"},
        {"min_dose=inf", "\"inf\" of min_dose is not a number"},
        {"max_dose=nan", "\"nan\" of max_dose is not a number"},
        {"min_passes=2.5", "\"2.5\" of min_passes is not a whole number"},
        {"min_dose=1,min_dose=2", "\"min_dose\" is given twice"},
        {"min_dose=1,", "missing"},
        {"max_dose=1,min_dose=2", "min_dose is greater than max_dose"},
        {"min_passes=3,max_passes=2", "min_passes is greater than max_passes"},
    };
    for (const Case& c : cases) {
        // A comma splits the entries, so "min_dose=1,5" gives min_dose=1 and a second entry "5"
        // with no equals sign. A trailing comma leaves an empty entry that is reported as missing.
        const TLimitsParse parse = ParseLimits(c.text);
        EXPECT_FALSE(parse.Profile) << c.text;
        EXPECT_NE(parse.Error.find(c.said), std::string::npos) << c.text << ": " << parse.Error;
    }
}

} // namespace
