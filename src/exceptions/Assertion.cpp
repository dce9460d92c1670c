/*
 * Formats a failed-check report and sends it to the installed AssertionReporter, or, when none is
 * installed, prints it to standard output and appends it to the log file. The contact address
 * comes from the reporter when one is installed, else from ASSERTION_CONTACT_ADDRESS.
 */
#include "exceptions/Assertion.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "exceptions/AssertionReporterScope.h"

namespace exceptions {

namespace {

// Frames each report above and below, so reports stay apart when appended one after another to the
// log.
constexpr const char* RULE = "----------------------------------------";
constexpr const char* ASSERTION_LOG_FILE = "assertion.txt";

/// The 24-character asctime form of the local time, without its newline.
std::string currentTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64] = {};
    // On failure the "Occurred:" line of the report is left empty instead of stopping the report.
    if (asctime_r(&local, buffer) == nullptr) {
        return {};
    }
    std::string text(buffer);
    // asctime ends its text with a newline; removing it keeps the report from getting a blank line
    // after "Occurred:".
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string buildReport(const char* expression, const char* file, int line,
                        const std::string& contact) {
    std::ostringstream report;
    report << RULE << '\n'
           << "Assertion failed. Message: " << expression << '\n'
           << "File: " << file << '\n'
           << "Line: " << line << '\n'
           << "Occurred: " << currentTimeText() << '\n'
           << '\n'
           << "Please contact " << contact << " and include this message." << '\n'
           << "Thank you for helping us improve the software." << '\n'
           << RULE << '\n';
    return report.str();
}

}  // namespace

void assertionFailed(const char* expression, const char* file, int line) {
    AssertionReporter* reporter = installedAssertionReporter();
    const std::string contact =
        reporter != nullptr ? reporter->getContactAddress() : ASSERTION_CONTACT_ADDRESS;
    const std::string report = buildReport(expression, file, line, contact);
    // An installed reporter receives the report alone: nothing goes to standard output or the log
    // file.
    if (reporter != nullptr) {
        reporter->report(report);
        return;
    }
    // Flushed at once, so the report is visible even if the program stops soon after.
    std::cout << report << std::flush;
    // Append mode adds each report after the earlier ones and creates the file when it is missing.
    std::ofstream log(ASSERTION_LOG_FILE, std::ios::app);
    if (log) {
        log << report;
    }
}

}  // namespace exceptions
