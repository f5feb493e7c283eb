#include "core/RunningDose.h"

#include "core/DoseRules.h"

#include <algorithm>
#include <cassert>
#include <cmath>

void FillRunningDose(std::span<const double> values, double rate, std::span<double> dose) {
    assert(dose.size() == values.size());
    if (!(rate > 0) || !std::isfinite(rate)) {
        std::fill(dose.begin(), dose.end(), 0.0);
        return;
    }
    // The same sum and the same product as the overall dose, sample by sample.
    const double interval = 1.0 / rate;
    TExtendedSum sum;
    const std::size_t n = std::min(values.size(), dose.size());
    for (std::size_t k = 0; k < n; ++k) {
        sum.Add(values[k]);
        dose[k] = static_cast<double>(sum.Value() * interval);
    }
}

std::vector<double> RunningDose(std::span<const double> values, double rate) {
    std::vector<double> dose(values.size());
    FillRunningDose(values, rate, dose);
    return dose;
}

std::vector<double> RunningDoseEvery(std::span<const double> values, double rate,
                                     std::size_t stride) {
    stride = std::max<std::size_t>(stride, 1);
    if (stride == 1)
        return RunningDose(values, rate);
    std::vector<double> dose;
    if (values.empty())
        return dose;
    dose.reserve((values.size() + stride - 1) / stride);
    const bool usable = rate > 0 && std::isfinite(rate);
    const double interval = usable ? 1.0 / rate : 0.0;
    TExtendedSum sum;
    std::size_t untilNext = (values.size() - 1) % stride; // samples before the next entry
    for (const double v : values) {
        sum.Add(v);
        if (untilNext-- == 0) {
            dose.push_back(usable ? static_cast<double>(sum.Value() * interval) : 0.0);
            untilNext = stride - 1;
        }
    }
    return dose;
}

TTargetDose FindTargetDose(std::span<const double> values, double rate, double target) {
    TTargetDose result;
    result.Target = target;
    if (!(rate > 0) || !std::isfinite(rate)) {
        result.Shortfall = target;
        return result;
    }
    // The running dose sample by sample, as FillRunningDose computes it. Every sample is
    // looked at, not a binary search: negative values make the running dose fall at times.
    const double interval = 1.0 / rate;
    TExtendedSum sum;
    double dose = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        sum.Add(values[k]);
        dose = static_cast<double>(sum.Value() * interval);
        if (dose >= target) {
            result.ReachedAtS = static_cast<double>(k + 1) / rate;
            return result;
        }
    }
    result.TotalDose = dose;
    result.Shortfall = target - dose;
    return result;
}
