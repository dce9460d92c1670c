#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "products/zezuridozu/filter/ProxyLog.h"

namespace tests::filter {

/// Keeps every line the proxy says, from any thread.
class RecordingLog : public products::zezuridozu::filter::ProxyLog {
public:
    void say(std::string_view line) override {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(line);
    }

    /// How many lines hold `part`.
    std::size_t countContaining(std::string_view part) {
        const std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const std::string& line : _lines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace tests::filter
