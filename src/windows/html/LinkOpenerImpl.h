#pragma once

#include "windows/html/LinkOpener.h"

namespace windows::html {

/// LinkOpener through the desktop's default handler of each scheme
/// (windows::internet::launchInternetBrowser).
class LinkOpenerImpl : public LinkOpener {
public:
    void open(const std::string& address) override;
};

}  // namespace windows::html
