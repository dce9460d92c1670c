#pragma once

#include <string_view>

namespace products::zezuridozu::filter {

/// Where the library says what went wrong; it has no window of its own.
class ProxyLog {
public:
    virtual ~ProxyLog();

    /// One line, from any thread.
    virtual void say(std::string_view line) = 0;
};

}  // namespace products::zezuridozu::filter
