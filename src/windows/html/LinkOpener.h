#pragma once

#include <string>

namespace windows::html {

/// Opens an address that leaves the program (http, https, mailto) outside
/// it, in the user's default browser or mail program.
class LinkOpener {
public:
    virtual ~LinkOpener();

    /// Throws windows::internet::CouldNotLaunchInternetBrowserException when
    /// no program could be started for it.
    virtual void open(const std::string& address) = 0;
};

}  // namespace windows::html
