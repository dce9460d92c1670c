#pragma once

#include <string>
#include <vector>

#include "exceptions/AssertionReporter.h"
#include "exceptions/AssertionReporterScope.h"

namespace tests::fakes {

/// Installs itself as the assertion reporter for its lifetime and keeps every
/// report, so tests can check which assertions fired (and that none did).
class RecordingAssertionReporter : public exceptions::AssertionReporter {
public:
    RecordingAssertionReporter() : _scope(*this) {}

    void report(const std::string& text) override;
    std::string getContactAddress() const override { return "tests@zorbel.example"; }

    /// The full report texts, in order.
    const std::vector<std::string>& reports() const { return _reports; }

    /// The expression text of each report, in order.
    std::vector<std::string> expressions() const;

    void clear() { _reports.clear(); }

private:
    std::vector<std::string> _reports;
    exceptions::AssertionReporterScope _scope;
};

}  // namespace tests::fakes
