/*
 * Checks that XdgFolders reads the XDG variables on every call, ignores values that are empty or
 * relative, and falls back to folders under home or to the standard data folders.
 */
#include "platform/xdg/XdgFolders.h"

#include <gtest/gtest.h>

#include "support/XdgSandbox.h"

namespace {

using platform::xdg::XdgFolders;

TEST(XdgFoldersTest, VariablesAreReadAtEveryCallAndInvalidOnesFallBackToHome) {
    tests::support::XdgSandbox sandbox;
    EXPECT_EQ(XdgFolders::autostartFolder(), sandbox.configHome() + "/autostart");
    EXPECT_EQ(XdgFolders::applicationFolders(),
              (std::vector<std::string>{sandbox.dataHome() + "/applications",
                                        sandbox.dataDirs() + "/applications"}));

    sandbox.set("XDG_CONFIG_HOME", "relative/config");
    sandbox.set("XDG_DATA_HOME", "");
    EXPECT_EQ(XdgFolders::configHome(), sandbox.home() + "/.config")
        << "a relative path is ignored";
    EXPECT_EQ(XdgFolders::dataHome(), sandbox.home() + "/.local/share") << "so is an empty one";

    // The empty entry and the relative entry are dropped, and a trailing slash is kept as it is.
    sandbox.set("XDG_DATA_DIRS", "/first::relative:/second/");
    EXPECT_EQ(XdgFolders::dataDirs(), (std::vector<std::string>{"/first", "/second/"}));
    // Unsetting the variable gives the defaults, /usr/local/share then /usr/share.
    sandbox.set("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(XdgFolders::dataDirs(), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
}

}  // namespace
