/*
 * Removes and restores POP3 dot-stuffing. unstuff walks the body line by line, drops one leading
 * dot per line and records where each such line begins in the result. insertStuffed later uses
 * those offsets to move insertions, given against the unstuffed text, back into the stuffed body.
 * bodyLineCount counts the lines after the header's blank line.
 */
#include "products/zezuridozu/filter/DotStuffing.h"

#include <algorithm>

namespace products::zezuridozu::filter {

UnstuffedMessage unstuff(std::string_view body) {
    UnstuffedMessage result;
    result.message.reserve(body.size());
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t feed = body.find('\n', start);
        // A last line without a newline runs to the end of the body.
        const std::size_t end = feed == std::string_view::npos ? body.size() : feed + 1;
        std::string_view line = body.substr(start, end - start);
        if (line.starts_with('.')) {
            // Offsets are pushed in increasing order, which the lower_bound in insertStuffed
            // relies on.
            result.stuffedLines.push_back(result.message.size());
            line.remove_prefix(1);
        }
        result.message.append(line);
        start = end;
    }
    return result;
}

std::string insertStuffed(std::string_view body, const UnstuffedMessage& unstuffed,
                          const std::vector<util::tagging::TagInsertion>& insertions) {
    std::string result;
    result.reserve(body.size() + 256);
    std::size_t copied = 0;
    // Insertions must come in ascending offset order, because `copied` only moves forward.
    for (const util::tagging::TagInsertion& insertion : insertions) {
        // Every doubled dot before the insertion's line moves it one byte on;
        // one at the insertion's own offset belongs to the line after it.
        const auto dots = std::lower_bound(unstuffed.stuffedLines.begin(),
                                           unstuffed.stuffedLines.end(), insertion.offset) -
                          unstuffed.stuffedLines.begin();
        // For example, with stuffed lines at 0 and 10 and an insertion at 10, one dot lies before
        // it, so the text goes in at body offset 11, ahead of that line's doubled dot.
        const std::size_t at = insertion.offset + static_cast<std::size_t>(dots);
        result.append(body.substr(copied, at - copied));
        result.append(insertion.text);
        copied = at;
    }
    result.append(body.substr(copied));
    return result;
}

std::size_t bodyLineCount(std::string_view message) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = message.find('\n', start);
        if (feed == std::string_view::npos) {
            return 0;
        }
        const std::string_view line = message.substr(start, feed - start);
        start = feed + 1;
        // A line holding only a CR also ends the header in CRLF text.
        if (line.empty() || line == "\r") {
            break;
        }
    }
    const std::string_view body = message.substr(start);
    const auto feeds = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
    // A last line without a newline still counts: "a\nb" gives one feed plus one.
    return feeds + (body.empty() || body.ends_with('\n') ? 0 : 1);
}

}  // namespace products::zezuridozu::filter
