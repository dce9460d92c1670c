#pragma once

#include <string>

#include "exceptions/AssertionReporter.h"
#include "exceptions/AssertionReporterScope.h"

namespace tests::fuzz {

/// Swallows assertion reports for as long as it lives: a fuzzer reaches the
/// "report and go on" paths on purpose, and must neither print them nor
/// append them to assertion.txt on every run.
class QuietAssertionReporter : public exceptions::AssertionReporter {
public:
    QuietAssertionReporter() : _scope(*this) {}

    void report(const std::string&) override {}
    std::string getContactAddress() const override { return {}; }

private:
    exceptions::AssertionReporterScope _scope;
};

}  // namespace tests::fuzz
