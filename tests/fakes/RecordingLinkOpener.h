#pragma once

#include <string>
#include <vector>

#include "windows/html/LinkOpener.h"

namespace tests::fakes {

/// Keeps every address it was asked to open.
class RecordingLinkOpener : public windows::html::LinkOpener {
public:
    void open(const std::string& address) override { opened.push_back(address); }

    std::vector<std::string> opened;
};

}  // namespace tests::fakes
