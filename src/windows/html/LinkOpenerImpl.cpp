/*
 * Forwards each address unchanged to launchInternetBrowser, so its exceptions reach the caller.
 */
#include "windows/html/LinkOpenerImpl.h"

#include "windows/internet/InternetBrowser.h"

namespace windows::html {

void LinkOpenerImpl::open(const std::string& address) {
    windows::internet::launchInternetBrowser(address);
}

}  // namespace windows::html
