#pragma once
// The dose accumulated over a measurement and the moment a target dose is reached.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Writes into dose[k] the dose of samples 0..k: their sum, kept in extended precision as the
// overall dose is, times the sample interval 1 / rate. The last entry is therefore exactly the
// overall dose. `dose` must be as long as `values`; with a rate that is not a positive number
// every entry is 0.
void FillRunningDose(std::span<const double> values, double rate, std::span<double> dose);
std::vector<double> RunningDose(std::span<const double> values, double rate);

// The running dose at every `stride`-th sample, counted back from the last one, so that the
// last entry is the dose of all samples: entry i is the running dose of sample
// first + i x stride, where first = (values.size() - 1) % stride. A chart of a long recording
// needs no more points than it has pixels, and the whole array would cost as much memory as
// the values. A stride of 1 (or 0) gives RunningDose.
std::vector<double> RunningDoseEvery(std::span<const double> values, double rate,
                                     std::size_t stride);

// Whether a target dose is reached over the samples `values`, and when: ReachedAtS =
// (k + 1) / rate for the first sample k whose running dose (as RunningDose gives it) is at or
// above the target, the end of that sample's interval. When it is never reached, TotalDose is
// the running dose at the last sample and Shortfall the target less it; otherwise both are 0.
// Needs no running-dose array and stops at the sample that reaches the target.
struct TTargetDose {
    double Target = 0;
    std::optional<double> ReachedAtS;
    double Shortfall = 0;
    double TotalDose = 0;
};
TTargetDose FindTargetDose(std::span<const double> values, double rate, double target);
