#pragma once

#include <string>

namespace windows::internet {

/// Opens `address` (a URI, as "file:///.../manual.html") with the desktop's
/// default handler of its scheme, and returns once it is started.
/// Throws CouldNotLaunchInternetBrowserException with "Error when trying to
/// launch internet browser. \n\n" and the cause when the address cannot be
/// read in the user's character set, and with "Error when trying to launch
/// your default internet browser.\nTried to open:\n", the address, the advice
/// to open it by hand and the system's text when no handler could be started.
void launchInternetBrowser(const std::string& address);

}  // namespace windows::internet
