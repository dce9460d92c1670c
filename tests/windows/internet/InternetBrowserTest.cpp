#include "windows/internet/InternetBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "support/XdgSandbox.h"
#include "windows/internet/CouldNotLaunchInternetBrowserException.h"

namespace {

using windows::internet::CouldNotLaunchInternetBrowserException;
using windows::internet::launchInternetBrowser;

/// How long the started handler may take to write down its address; a
/// ceiling for a slow machine, not a measurement.
constexpr auto HANDLER_PATIENCE = std::chrono::seconds(20);

// GIO reads the XDG folders once per process, so every launch of this test
// program runs in this one test against one sandbox.
TEST(InternetBrowserTest, TheDefaultHandlerGetsTheAddressAndFailuresTellTheUserWhatToOpen) {
    tests::support::XdgSandbox sandbox;
    const tests::support::TemporaryDirectory& folder = sandbox.folder();
    ::mkdir(folder.file("data/applications").c_str(), 0700);
    const std::string opened = folder.file("opened.txt");
    folder.write("fake-browser", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".part' && mv '" +
                                     opened + ".part' '" + opened + "'\n");
    ::chmod(folder.file("fake-browser").c_str(), 0700);
    folder.write("data/applications/fake-browser.desktop",
                 "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" +
                     folder.file("fake-browser") + " %u\nMimeType=x-scheme-handler/zsfake;\n");
    folder.write("config/mimeapps.list",
                 "[Default Applications]\nx-scheme-handler/zsfake=fake-browser.desktop\n");

    const std::string address = "zsfake://manual/page.html?part=2&x=y";
    launchInternetBrowser(address);
    const auto deadline = std::chrono::steady_clock::now() + HANDLER_PATIENCE;
    while (folder.read("opened.txt").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(folder.read("opened.txt"), address);

    try {
        launchInternetBrowser("zsnohandler:page");
        FAIL();
    } catch (const CouldNotLaunchInternetBrowserException& error) {
        EXPECT_EQ(error.getMessage().rfind(
                      "Error when trying to launch your default internet browser.\n"
                      "Tried to open:\nzsnohandler:page\n\n"
                      "You have to start your internet browser manually and type the url "
                      "above.\n\nSystem error message: ",
                      0),
                  0u)
            << error.getMessage();
    }

    // The tests run in the "C" locale, which reads no byte above 127.
    try {
        launchInternetBrowser("zsfake://caf\xe9");
        FAIL();
    } catch (const CouldNotLaunchInternetBrowserException& error) {
        EXPECT_EQ(error.getMessage().rfind("Error when trying to launch internet browser. \n\n", 0),
                  0u)
            << error.getMessage();
    }
}

}  // namespace
