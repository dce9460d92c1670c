/*
 * Keeps each report's text and pulls the expression out of those that carry the assertion label.
 */
#include "fakes/RecordingAssertionReporter.h"

namespace tests::fakes {

void RecordingAssertionReporter::report(const std::string& text) { _reports.push_back(text); }

std::vector<std::string> RecordingAssertionReporter::expressions() const {
    static const std::string label = "Assertion failed. Message: ";
    std::vector<std::string> expressions;
    for (const std::string& report : _reports) {
        const std::size_t start = report.find(label);
        // Reports without the label give no expression, so the result can be shorter than the
        // report list.
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t from = start + label.size();
        // With no newline after the label, find gives npos and substr stops at the end, so the
        // rest of the report is taken.
        expressions.push_back(report.substr(from, report.find('\n', from) - from));
    }
    return expressions;
}

}  // namespace tests::fakes
