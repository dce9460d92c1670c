/*
 * Runs the registered benchmarks with a console reporter that also collects every run reporting an
 * error. Once the run ends, it prints each collected run as a FAILED line on standard error and
 * returns 1 if there were any. The list is read only after RunSpecifiedBenchmarks returns.
 */
#include "FailOnErrorMain.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tools::bench {

namespace {

/// The console report, noting each benchmark that reported an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    // Colours output only when stdout is a terminal, so redirected output carries no escape codes.
    ErrorNotingReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) == 1 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        // The base class still prints every run, so the console report is unchanged.
        ConsoleReporter::ReportRuns(runs);
    }

    std::vector<std::string> failed;
};

}  // namespace

int runBenchmarksFailingOnError(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unrecognised arguments end the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.failed) {
        std::fprintf(stderr, "FAILED %s\n", failure.c_str());
    }
    return reporter.failed.empty() ? 0 : 1;
}

}  // namespace tools::bench
