/*
 * Parses the pipe client's words into PipeOptions and stops at the first word it cannot take,
 * recording why in problem. A valid --timeout sets the reply wait, rounded up to whole
 * milliseconds, and lowers the transfer wait to that value when the transfer wait was longer.
 * seconds screens each value, refusing text that is not wholly a number, as well as values that
 * are not finite, zero or below, or above the maximum.
 */
#include "PipeOptions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace tools::pipe {

namespace {

constexpr const char* TIMEOUT = "--timeout";

/// Seconds from `text`, or a negative number when it is none we take.
double seconds(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be the number: for "5s", end stops short of the text's end, and an empty
    // word is refused outright.
    const bool whole = !text.empty() && end == text.c_str() + text.size();
    if (!whole || !std::isfinite(value) || value <= 0 || value > PipeOptions::MAX_TIMEOUT_SECONDS) {
        return -1;
    }
    return value;
}

}  // namespace

PipeOptions parsePipeOptions(const std::vector<std::string>& words) {
    PipeOptions options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--help") {
            options.help = true;
        } else if (words[i] == TIMEOUT && i + 1 < words.size() && seconds(words[i + 1]) > 0) {
            // Rounding up keeps a tiny value from becoming zero: 0.0004 seconds becomes 1 ms, not
            // 0.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
                std::chrono::duration<double>(seconds(words[++i])));
            options.timeouts.reply = wait;
            options.timeouts.transfer = std::min(options.timeouts.transfer, wait);
        } else if (words[i] == TIMEOUT) {
            options.problem = "--timeout needs a number of seconds above 0 and at most " +
                              std::to_string(static_cast<int>(PipeOptions::MAX_TIMEOUT_SECONDS)) +
                              ".";
            return options;
        } else {
            options.problem = "unknown word " + words[i] + ".";
            return options;
        }
    }
    return options;
}

}  // namespace tools::pipe
