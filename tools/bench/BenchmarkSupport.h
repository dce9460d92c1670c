#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"

namespace tools::bench {

/// Reporters for code that reports failures; a benchmark that fails says so
/// through its results instead.
class IgnoredReports : public windows::window::ExceptionReporter,
                       public windows::window::CatchAllReporter {
public:
    void reportException(const exceptions::Exception&, const exceptions::CodeLocation&) override {}
    void reportCatchAll(const exceptions::CodeLocation&) override {}
};

/// The sizes every per-request benchmark runs at (5 KB, 100 KB, 5 MB), timed
/// in microseconds: `BENCHMARK(...)->Apply(messageSizes)`.
inline void messageSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(5 << 10)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);
}

/// Sets the counters p50_us and p99_us from the times of single iterations,
/// in microseconds.
inline void reportPercentiles(benchmark::State& state, std::vector<double> microseconds) {
    if (microseconds.empty()) {
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double share) {
        return microseconds[std::min(
            microseconds.size() - 1,
            static_cast<std::size_t>(share * static_cast<double>(microseconds.size())))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

/// Runs the benchmark's iterations, timing each call of `work` on its own,
/// and reports p50 and p99 of those times. `work` returns false to end the
/// run early (after it has said why with SkipWithError).
template <class Work>
void timeIterations(benchmark::State& state, Work work) {
    std::vector<double> microseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool goOn = work();
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (!goOn) {
            break;
        }
    }
    reportPercentiles(state, std::move(microseconds));
}

}  // namespace tools::bench
