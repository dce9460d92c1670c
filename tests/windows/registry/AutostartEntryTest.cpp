/*
 * Tests the autostart entry. Enabling it writes a desktop file named after the value into the
 * autostart folder of the XDG config home, with Exec set to this program's quoted path plus its
 * arguments. The fixture gives each test its own XDG sandbox and records reported assertions.
 * entryKey reads the file back through a GLib key file, so the checks compare parsed keys rather
 * than raw text. The last test drives the same files through the registry writer and reader opened
 * on the run key.
 */
#include "windows/registry/AutostartEntryImpl.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "fakes/RecordingAssertionReporter.h"
#include "platform/glib/GLibHolders.h"
#include "support/XdgSandbox.h"
#include "windows/file/ProcessPaths.h"
#include "windows/registry/RegistryException.h"
#include "windows/registry/RegistryKeyImpl.h"
#include "windows/registry/RegistryReaderImpl.h"
#include "windows/registry/RegistryWriterImpl.h"

namespace {

using namespace windows::registry;

// Serves as the entry's value name and as the base name of its desktop file.
constexpr const char* VALUE_NAME = "ZorbelSpamFilter";

class AutostartEntryTest : public testing::Test {
protected:
    std::string entryFile(const std::string& name = VALUE_NAME) const {
        return _sandbox.configHome() + "/autostart/" + name + ".desktop";
    }

    /// A key of the entry's desktop file; "(none)" when there is no file or key.
    std::string entryKey(const std::string& key) const {
        const platform::glib::KeyFile entry(g_key_file_new());
        // Loading fails both when the file is missing and when its text is not a key file. The
        // GLib error is dropped because only the outcome matters here.
        if (!g_key_file_load_from_file(entry.get(), entryFile().c_str(), G_KEY_FILE_NONE,
                                       nullptr)) {
            return "(none)";
        }
        const platform::glib::OwnedString value(
            g_key_file_get_string(entry.get(), "Desktop Entry", key.c_str(), nullptr));
        return value ? value.get() : "(none)";
    }

    // The mkdir result is ignored because the folder may already exist. The relative path assumes
    // configHome() is the sandbox's config folder, the same place entryFile() points to.
    void writeEntryFile(const std::string& content) const {
        ::mkdir((_sandbox.configHome() + "/autostart").c_str(), 0700);
        _sandbox.folder().write("config/autostart/" + std::string(VALUE_NAME) + ".desktop",
                                content);
    }

    tests::support::XdgSandbox _sandbox;
    tests::fakes::RecordingAssertionReporter _assertions;
    // The exact Exec value enable() should write: the module path in double quotes, a space, then
    // the same arguments that each AutostartEntryImpl below is given.
    const std::string _command = "\"" + windows::file::getModuleFileName() + "\" -minimized";
};

TEST_F(AutostartEntryTest, EnableWritesADesktopEntryThatStartsTheProgramAndDisableRemovesIt) {
    AutostartEntryImpl autostart(VALUE_NAME, "-minimized");
    EXPECT_EQ(autostart.getCommand(), _command);
    EXPECT_FALSE(autostart.isEnabled());
    autostart.disable();  // nothing there: nothing happens

    autostart.enable();
    EXPECT_TRUE(autostart.isEnabled());
    EXPECT_EQ(entryKey("Exec"), _command);
    EXPECT_EQ(entryKey("Type"), "Application");
    EXPECT_EQ(entryKey("Name"), VALUE_NAME);

    // A second enable finds the entry in place and leaves the file alone.
    writeEntryFile(
        _sandbox.folder().read("config/autostart/" + std::string(VALUE_NAME) + ".desktop") +
        "# edited\n");
    autostart.enable();
    EXPECT_NE(_sandbox.folder()
                  .read("config/autostart/" + std::string(VALUE_NAME) + ".desktop")
                  .find("# edited"),
              std::string::npos);

    autostart.disable();
    EXPECT_FALSE(autostart.isEnabled());
    EXPECT_EQ(entryKey("Exec"), "(none)");
    // The whole enable, re-enable and disable cycle must not trigger any assertion.
    EXPECT_TRUE(_assertions.expressions().empty());
}

TEST_F(AutostartEntryTest, OnlyAnEntryTheSessionWouldStartWithExactlyTheCommandCounts) {
    AutostartEntryImpl autostart(VALUE_NAME, "-minimized");
    // The same command with every letter upper-cased, so only an exact, case-sensitive comparison
    // rejects it.
    std::string upperCase = _command;
    for (char& c : upperCase) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    struct Row {
        const char* name;
        std::string entry;
    };
    const Row rows[] = {
        {"letter case differs", "[Desktop Entry]\nType=Application\nExec=" + upperCase + "\n"},
        {"hidden", "[Desktop Entry]\nType=Application\nExec=" + _command + "\nHidden=true\n"},
        {"switched off",
         "[Desktop Entry]\nExec=" + _command + "\nX-GNOME-Autostart-enabled=false\n"},
        {"not a desktop entry", "garbage without groups\n"},
    };
    // Each row overwrites the file left by the previous row's enable. So every case starts from
    // its own content, must not count as enabled, and is then replaced by a correct entry.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeEntryFile(row.entry);
        EXPECT_FALSE(autostart.isEnabled());
        autostart.enable();
        EXPECT_TRUE(autostart.isEnabled());
        EXPECT_EQ(entryKey("Exec"), _command);
    }
}

TEST_F(AutostartEntryTest, ALinkInTheEntrysPlaceIsReplacedNotWrittenThrough) {
    _sandbox.folder().write("config/outside.txt", "not ours");
    ::mkdir((_sandbox.configHome() + "/autostart").c_str(), 0700);
    // A symbolic link takes the entry's place and points at a file outside the autostart folder.
    ASSERT_EQ(::symlink(_sandbox.folder().file("config/outside.txt").c_str(), entryFile().c_str()),
              0);
    AutostartEntryImpl(VALUE_NAME, "-minimized").enable();
    // The link target keeps its text, so enable() did not write through the link.
    EXPECT_EQ(_sandbox.folder().read("config/outside.txt"), "not ours");
    struct stat status {};
    // lstat looks at the path itself rather than a link target, so a regular file here means the
    // link was replaced.
    ASSERT_EQ(::lstat(entryFile().c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(entryKey("Exec"), _command);
}

TEST_F(AutostartEntryTest, WithoutXdgConfigHomeTheFolderIsUnderHome) {
    // With XDG_CONFIG_HOME unset, the folder is expected under $HOME/.config, which here is the
    // sandbox's home folder.
    _sandbox.set("XDG_CONFIG_HOME", std::nullopt);
    AutostartEntryImpl(VALUE_NAME, "").enable();
    // Empty arguments leave Exec as just the quoted path, with nothing after the closing quote.
    EXPECT_NE(_sandbox.folder()
                  .read("home/.config/autostart/" + std::string(VALUE_NAME) + ".desktop")
                  .find("Exec=\"" + windows::file::getModuleFileName() + "\"\n"),
              std::string::npos);
}

TEST_F(AutostartEntryTest, RunKeyValuesKeepPercentSignsAndRefuseNamesThatAreNotFileNames) {
    // Values under the run key of HKEY_LOCAL_MACHINE are expected to become desktop files in the
    // user's autostart folder.
    RegistryKeyImpl key(HKEY_LOCAL_MACHINE, RUN_KEY_PATH, KEY_READ | KEY_WRITE, CREATE_KEY);
    RegistryWriterImpl writer(key);
    writer.writeString("Percent", "\"/opt/100%/run\" %u");
    EXPECT_EQ(RegistryReaderImpl(key).readString("Percent"), "\"/opt/100%/run\" %u");
    // On disk each percent sign is doubled, as desktop entries need for a literal %. Reading the
    // value gives the text back as it was written.
    EXPECT_NE(_sandbox.folder()
                  .read("config/autostart/Percent.desktop")
                  .find("Exec=\"/opt/100%%/run\" %%u"),
              std::string::npos);

    const std::string runKey = "HKEY_LOCAL_MACHINE\\" + std::string(RUN_KEY_PATH) + "\\";
    // Names that would climb out of the folder, hold a slash or be empty must be refused with
    // EINVAL, both for writing and for deleting.
    for (const std::string name : {"../escape", "a/b", ".", "..", ""}) {
        SCOPED_TRACE(name);
        try {
            writer.writeString(name, "/bin/true");
            FAIL();
        } catch (const RegistryException& error) {
            EXPECT_EQ(error.getMessage(), "Error when setting a registry value. Value: " + runKey +
                                              name +
                                              "\n\nSystem error message: Invalid argument\r\n");
        }
        EXPECT_THROW(writer.deleteValue(name), RegistryException);
    }
    // Only strings are accepted under this key, so a DWORD write throws.
    EXPECT_THROW(writer.writeDword("Number", 1, REG_DWORD), RegistryException)
        << "a command is text";
    // Neither path that a refused name could reach holds any text.
    EXPECT_EQ(_sandbox.folder().read("config/escape.desktop"), "");
    EXPECT_EQ(_sandbox.folder().read("config/autostart/a/b.desktop"), "");

    // Percent is the only value listed, so none of the refused writes left anything behind.
    const auto all = RegistryReaderImpl(key).readAllValues();
    ASSERT_EQ(all.size(), 1u) << "nothing else was written";
    EXPECT_EQ(all[0].first, "Percent");
}

}  // namespace
