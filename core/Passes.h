#pragma once
// Passes: the exposures in a recording (conveyor passes, lamp cycles, treatments), found as
// runs of samples at or above a level.

#include <cstddef>
#include <span>
#include <vector>

// How passes are told apart. Both times are in seconds; 0 turns the rule off.
struct TPassSettings {
    double Level = 0;        // a sample at or above the level belongs to a pass
    double MinGapS = 0;      // passes separated by a shorter gap are one pass, gap included
    double MinDurationS = 0; // shorter passes (after merging) are left out
};

// One pass. Times count from the first sample of the measurement; the dose follows the same
// rectangle rule as the overall dose (sum of the values times the sample interval).
struct TPass {
    std::size_t FirstSample = 0; // index of its first sample
    std::size_t SampleCount = 0;
    double StartS = 0;    // FirstSample / rate
    double DurationS = 0; // SampleCount / rate
    double Peak = 0;      // largest value
    double Average = 0;   // mean of its values
    double Dose = 0;      // sum of its values / rate
};

// The passes in `values`, sampled `rate` times a second, in order. A value that is not a
// number is below any level. No passes when the rate is not a positive number.
std::vector<TPass> FindPasses(std::span<const double> values, double rate,
                              const TPassSettings& settings);
