/*
 * Expands "%NAME%" references by scanning for pairs of "%" marks and substituting std::getenv
 * results into a new string. Text between a pair that names no set variable is copied, and its
 * closing mark is tried again as an opening one.
 */
#include "windows/registry/ExpandEnvironmentStrings.h"

#include <cstdlib>

namespace windows::registry {

namespace {

constexpr char REFERENCE_MARK = '%';

}  // namespace

std::string expandEnvironmentStrings(const std::string& text) {
    if (text.size() <= 1) {
        return text;
    }
    std::string expanded;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find(REFERENCE_MARK, position);
        if (open == std::string::npos) {
            expanded.append(text, position);
            break;
        }
        expanded.append(text, position, open - position);
        const std::size_t close = text.find(REFERENCE_MARK, open + 1);
        if (close == std::string::npos) {
            expanded.append(text, open);
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        // An empty name ("%%") is never looked up. For "100%%PATH%" with PATH set, the first "%"
        // is kept, position moves to 4, and "%PATH%" is replaced, giving "100%" and the value.
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value != nullptr) {
            expanded += value;
            position = close + 1;
        } else {
            // Not a reference: keep "%NAME" and let the closing mark open the
            // next reference, as in "100%%PATH%".
            expanded.append(text, open, close - open);
            position = close;
        }
    }
    return expanded;
}

}  // namespace windows::registry
