// Passes and running dose over a million samples shaped as bench/file_generate writes them
// (10 samples a second, a slow swell with a faster flicker, one decimal): at the file's
// trigger threshold (one long pass) and at a level the flicker crosses near the peak of the
// swell (some 350 passes; gaps under 0.5 s merged, passes under 1 s dropped).
// Run from the build folder: bench/exposure_bench [--benchmark_repetitions=N]

#include "core/Passes.h"
#include "core/RunningDose.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int Rows = 1'000'000;
constexpr double Rate = 10;

const std::vector<double>& samples() {
    static const std::vector<double> values = [] {
        std::vector<double> v(Rows);
        for (int i = 0; i < Rows; ++i)
            v[i] =
                std::round((120.0 + 110.0 * std::sin(i * 3e-6) + 3.75 * std::sin(i * 0.01)) * 10) /
                10;
        return v;
    }();
    return values;
}

// Passes, the running dose into a buffer kept between runs, and the target dose.
void BM_PassesAndRunningDose(benchmark::State& state, TPassSettings settings) {
    const std::vector<double>& values = samples();
    std::vector<double> running(values.size());
    std::size_t passes = 0;
    for (auto _ : state) {
        const std::vector<TPass> found = FindPasses(values, Rate, settings);
        FillRunningDose(values, Rate, running);
        benchmark::DoNotOptimize(FindTargetDose(values, Rate, 1e7));
        passes = found.size();
    }
    state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK_CAPTURE(BM_PassesAndRunningDose, threshold, TPassSettings{0.5, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PassesAndRunningDose, flicker, TPassSettings{228, 0.5, 1.0})
    ->Unit(benchmark::kMillisecond);

void BM_Passes(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPasses(samples(), Rate, {228, 0.5, 1.0}));
}
BENCHMARK(BM_Passes)->Unit(benchmark::kMillisecond);

void BM_RunningDose(benchmark::State& state) {
    std::vector<double> running(Rows);
    for (auto _ : state) {
        FillRunningDose(samples(), Rate, running);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunningDose)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
