/*
 * Test double for both exception reporter interfaces, keeping every report in one list so their
 * order can be checked.
 */
#pragma once

#include <string>
#include <vector>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"

namespace tests::fakes {

/// Both exception reporters; keeps each report's message (empty for a
/// catch-all) and code location.
class RecordingExceptionReporter : public windows::window::ExceptionReporter,
                                   public windows::window::CatchAllReporter {
public:
    // One received report; catchAll tells which of the two interfaces delivered it.
    struct Report {
        bool catchAll;
        std::string message;
        exceptions::CodeLocation location;
    };

    void reportException(const exceptions::Exception& exception,
                         const exceptions::CodeLocation& location) override {
        // The message is copied here, so the entry stays valid after the exception is gone.
        reports.push_back({false, exception.getMessage(), location});
    }

    void reportCatchAll(const exceptions::CodeLocation& location) override {
        // A catch-all carries no exception, so its message is left empty.
        reports.push_back({true, std::string(), location});
    }

    std::vector<Report> reports;
};

}  // namespace tests::fakes
