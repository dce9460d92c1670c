#include "products/zezuridozu/filter/StandardErrorLog.h"

#include <unistd.h>

#include <string>

namespace products::zezuridozu::filter {

void StandardErrorLog::say(std::string_view line) {
    std::string whole(LINE_PREFIX);
    whole.append(line);
    whole.push_back('\n');
    // A log that cannot be written is no reason to hold up mail.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, whole.data(), whole.size());
}

}  // namespace products::zezuridozu::filter
