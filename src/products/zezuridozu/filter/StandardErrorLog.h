#pragma once

#include "products/zezuridozu/filter/ProxyLog.h"

namespace products::zezuridozu::filter {

/// ProxyLog on the program's standard error, each line after LINE_PREFIX and
/// written in one call, so that lines from several threads never mix. The
/// program's standard error is where the desktop session keeps its log.
class StandardErrorLog : public ProxyLog {
public:
    static constexpr std::string_view LINE_PREFIX = "filter.so: ";

    void say(std::string_view line) override;
};

}  // namespace products::zezuridozu::filter
