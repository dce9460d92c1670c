#include "exceptions/AssertionReporterScope.h"

namespace exceptions {

namespace {
// Set and cleared only by start-up on the one user-interface thread, so no lock.
AssertionReporter* installedReporter = nullptr;
}  // namespace

AssertionReporterScope::AssertionReporterScope(AssertionReporter& reporter) {
    installedReporter = &reporter;
}

AssertionReporterScope::~AssertionReporterScope() { installedReporter = nullptr; }

AssertionReporter* installedAssertionReporter() { return installedReporter; }

}  // namespace exceptions
