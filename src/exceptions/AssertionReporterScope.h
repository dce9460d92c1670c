#pragma once

#include "exceptions/AssertionReporter.h"

namespace exceptions {

/// Installs a reporter for failed assertions for as long as it lives and
/// removes it again. One scope at a time; start-up owns it.
class AssertionReporterScope {
public:
    explicit AssertionReporterScope(AssertionReporter& reporter);
    ~AssertionReporterScope();

    AssertionReporterScope(const AssertionReporterScope&) = delete;
    AssertionReporterScope& operator=(const AssertionReporterScope&) = delete;
};

/// The installed reporter, or null when none is installed.
AssertionReporter* installedAssertionReporter();

}  // namespace exceptions
