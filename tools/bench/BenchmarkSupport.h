#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

}  // namespace tools::bench
