/*
 * Checks how RuntimeFolder::locate chooses the folder for the channel. An absolute XDG_RUNTIME_DIR
 * is used directly. Otherwise a session folder under the given base, named after the effective
 * user id, is used when only that user may enter it. Failing both, FALLBACK_PREFIX plus the user
 * id is used with the fallback flag set. The rows share the environment and the disk, so each row
 * depends on the state left by the ones before it.
 */
#include "windows/window/channel/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "support/XdgSandbox.h"

namespace {

using windows::window::channel::RuntimeFolder;

TEST(RuntimeFolderTest, TheFolderFollowsTheVariableElseTheSessionFolderElseTmp) {
    tests::support::XdgSandbox sandbox;
    const std::string base = sandbox.folder().file("run-user") + "/";
    const std::string user = std::to_string(::geteuid());
    const std::string session = base + user;
    const std::string tmp = RuntimeFolder::FALLBACK_PREFIX + user;
    ::mkdir(base.c_str(), 0755);
    // Location is compared field by field: the chosen folder, the runtime base it sits in (empty
    // when falling back), and whether the fallback was taken.
    const struct {
        const char* name;
        std::optional<std::string> variable;
        std::function<void()> arrange;
        RuntimeFolder::Location expected;
    } rows[] = {
        {"variable set",
         "/run/elsewhere",
         [] {},
         {"/run/elsewhere/zorbel-spam", "/run/elsewhere", false}},
        {"variable relative, no session folder", "relative", [] {}, {tmp, "", true}},
        {"variable unset, no session folder", std::nullopt, [] {}, {tmp, "", true}},
        {"variable unset, a private session folder",
         std::nullopt,
         [&] { ::mkdir(session.c_str(), 0700); },
         {session + "/zorbel-spam", session, true}},
        {"variable empty, the session folder open to others",
         "",
         [&] { ::chmod(session.c_str(), 0755); },
         {tmp, "", true}},
    };
    // Rows run in array order: the fourth row creates the session folder with mode 0700, and the
    // fifth only widens it to 0755, so reordering them changes what each one expects.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sandbox.set("XDG_RUNTIME_DIR", row.variable);
        row.arrange();
        const RuntimeFolder::Location location = RuntimeFolder::locate(base);
        EXPECT_EQ(location.folder, row.expected.folder);
        EXPECT_EQ(location.runtime, row.expected.runtime);
        EXPECT_EQ(location.fallback, row.expected.fallback);
    }
}

}  // namespace
