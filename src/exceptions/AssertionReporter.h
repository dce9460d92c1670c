#pragma once

#include <string>

namespace exceptions {

/// Receives failed-assertion reports while start-up has one installed
/// (see AssertionReporterScope); otherwise they go to standard output and
/// "assertion.txt".
class AssertionReporter {
public:
    virtual ~AssertionReporter();

    /// Presents one finished assertion report.
    virtual void report(const std::string& text) = 0;

    /// The address the report asks the user to write to.
    virtual std::string getContactAddress() const = 0;
};

}  // namespace exceptions
