#pragma once

#include <string>

#include "exceptions/AssertionReporter.h"
#include "exceptions/AssertionReporterScope.h"

namespace tests::fuzz {

/// Swallows assertion reports: damaged input is expected to fail checks, and
/// a fuzzer must not fill the disk with "assertion.txt".
class SilentAssertionReporter : public exceptions::AssertionReporter {
public:
    SilentAssertionReporter() : _scope(*this) {}
    void report(const std::string&) override {}
    std::string getContactAddress() const override { return {}; }

private:
    exceptions::AssertionReporterScope _scope;
};

}  // namespace tests::fuzz
