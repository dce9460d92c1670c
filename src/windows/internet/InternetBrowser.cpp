/*
 * Starts the desktop's default handler for a URI after checking that the address converts to the
 * user's character set. Either failure becomes a CouldNotLaunchInternetBrowserException.
 */
#include "windows/internet/InternetBrowser.h"

#include "platform/errorresources/ForeignErrorText.h"
#include "platform/glib/GLibHolders.h"
#include "util/StringHelper.h"
#include "util/StringHelperException.h"
#include "windows/internet/CouldNotLaunchInternetBrowserException.h"

namespace windows::internet {

void launchInternetBrowser(const std::string& address) {
    // The conversion's result is thrown away; the call only checks that the conversion succeeds.
    try {
        // An address the user's character set cannot read would reach the
        // browser garbled; better to say so here.
        util::StringHelper::toWideString(address);
    } catch (const util::StringHelperException& error) {
        throw CouldNotLaunchInternetBrowserException(
            "Error when trying to launch internet browser. \n\n" + error.getMessage());
    }
    GError* rawError = nullptr;
    if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &rawError)) {
        // When GLib reports no error object, the system's text is built from an empty message.
        const platform::glib::Error error(rawError);
        throw CouldNotLaunchInternetBrowserException(
            "Error when trying to launch your default internet browser.\nTried to open:\n" +
            address +
            "\n\nYou have to start your internet browser manually and type the url above.\n\n" +
            platform::errorresources::foreignErrorText(error ? error->message : ""));
    }
}

}  // namespace windows::internet
