/*
 * Turns exceptions into one-line texts. describeCurrentFailure rethrows the exception being
 * handled and maps each kind to a short text. The project's own exceptions go through oneLine,
 * which joins the message's lines with spaces or, when the message has a system error line,
 * shortens it to a headline, a file and a reason.
 */
#include "FailureText.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "exceptions/Exception.h"

namespace tools {

namespace {

const std::string FILE_NAME_LABEL = "Filename: '";
const std::string SYSTEM_ERROR_LABEL = "System error message: ";
constexpr const char* LINE_ENDS = "\r\n";

/// The text after `label` up to `end` (or the line's end), or nothing.
std::string field(const std::string& message, const std::string& label, const char* end) {
    const std::size_t start = message.find(label);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + label.size();
    // When no end character follows, find_first_of gives npos, and npos - from makes substr take
    // the rest of the message.
    return message.substr(from, message.find_first_of(end, from) - from);
}

std::string joinLines(const std::string& message) {
    std::string line;
    std::size_t from = 0;
    while (from < message.size()) {
        // For example, "a\r\nb" gives "a" (end 1), then an empty piece at 2 that is skipped, then
        // "b", so the result is "a b"; empty lines vanish.
        const std::size_t end = std::min(message.find_first_of(LINE_ENDS, from), message.size());
        if (end > from) {
            if (!line.empty()) {
                line += ' ';
            }
            line.append(message, from, end - from);
        }
        from = end + 1;
    }
    return line;
}

}  // namespace

std::string oneLine(const std::string& message, const std::string& namedFile) {
    const std::string reason = field(message, SYSTEM_ERROR_LABEL, LINE_ENDS);
    if (reason.empty()) {
        return joinLines(message);
    }
    // A file error: its headline, then which file and why.
    const std::string file = field(message, FILE_NAME_LABEL, "'\r\n");
    const std::string headline = message.substr(0, message.find_first_of(LINE_ENDS));
    // For example, "Cannot open\nFilename: 'x.eml'\nSystem error message: No such file" with
    // namedFile "x.eml" gives "Cannot open (No such file)"; with any other namedFile it gives
    // "Cannot open (x.eml: No such file)".
    return headline + " (" + (file.empty() || file == namedFile ? "" : file + ": ") + reason + ")";
}

std::string describeCurrentFailure(const std::string& namedFile) {
    try {
        // A bare rethrow needs an exception being handled, so this must only be called from inside
        // a catch block.
        throw;
    } catch (const exceptions::Exception& exception) {
        return oneLine(exception.getMessage(), namedFile);
    } catch (const std::bad_alloc&) {
        return "not enough memory";
    } catch (const std::length_error&) {
        return "too large to hold in memory";
    } catch (const std::filesystem::filesystem_error& error) {
        // path1 can be empty, and then only the system message is given.
        const std::string path = error.path1().string();
        return error.code().message() + (path.empty() ? "" : " (" + path + ")");
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unexpected failure";
    }
}

}  // namespace tools
