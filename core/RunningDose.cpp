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

TTargetDose FindTargetDose(std::span<const double> runningDose, double rate, double target) {
    TTargetDose result;
    result.Target = target;
    // Linear, not a binary search: negative values make the running dose fall at times.
    const auto reached = std::find_if(runningDose.begin(), runningDose.end(),
                                      [target](double d) { return d >= target; });
    if (reached != runningDose.end() && rate > 0) {
        result.ReachedAtS = static_cast<double>(reached - runningDose.begin() + 1) / rate;
        return result;
    }
    result.Shortfall = target - (runningDose.empty() ? 0.0 : runningDose.back());
    return result;
}
