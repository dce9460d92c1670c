#pragma once

namespace tools::bench {

/// Runs the registered benchmarks as BENCHMARK_MAIN does and returns non-zero
/// when one of them reported an error: a benchmark whose work failed has
/// measured nothing, and a run that hides it would pass for a measurement.
int runBenchmarksFailingOnError(int argc, char** argv);

}  // namespace tools::bench
