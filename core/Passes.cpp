#include "core/Passes.h"

#include "core/DoseRules.h"

#include <cmath>

namespace {

// The pass being built: its samples so far, summed in order as the overall dose is.
struct TOpenPass {
    std::size_t First = 0;
    std::size_t End = 0; // one past its last sample at or above the level
    TExtendedSum Sum;
    double Peak = 0;

    void Add(double v) {
        Sum.Add(v);
        if (!(Peak >= v))
            Peak = v;
    }
};

} // namespace

std::vector<TPass> FindPasses(std::span<const double> values, double rate,
                              const TPassSettings& settings) {
    std::vector<TPass> passes;
    if (!(rate > 0) || !std::isfinite(rate))
        return passes;
    const double interval = 1.0 / rate;
    const auto close = [&](const TOpenPass& open) {
        const std::size_t count = open.End - open.First;
        const double duration = static_cast<double>(count) / rate;
        if (duration < settings.MinDurationS)
            return;
        const long double sum = open.Sum.Value();
        passes.push_back({open.First, count, static_cast<double>(open.First) / rate, duration,
                          open.Peak, static_cast<double>(sum / static_cast<long double>(count)),
                          static_cast<double>(sum * interval)});
    };

    const std::size_t n = values.size();
    const double* v = values.data();
    TOpenPass open;
    bool isOpen = false;
    std::size_t i = 0;
    while (i < n) {
        if (!(v[i] >= settings.Level)) {
            ++i;
            continue;
        }
        // A run of samples at or above the level starts at i.
        if (isOpen && static_cast<double>(i - open.End) / rate < settings.MinGapS) {
            for (std::size_t g = open.End; g < i; ++g)
                open.Add(v[g]);
        } else {
            if (isOpen)
                close(open);
            open = TOpenPass{i, i, {}, v[i]};
            isOpen = true;
        }
        for (; i < n && v[i] >= settings.Level; ++i)
            open.Add(v[i]);
        open.End = i;
    }
    if (isOpen)
        close(open);
    return passes;
}
