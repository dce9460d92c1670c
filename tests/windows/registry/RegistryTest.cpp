/*
 * Tests the registry emulation, which stores each key as folders under the XDG config home and its
 * values in a values.dat file, using RegistryKeyImpl, the reader and the writer. SetUp fills one
 * key under HKEY_CURRENT_USER with seven values. Some are written raw through getKey() to get
 * types and lengths the typed writer does not produce. The tests then check four things: values
 * come back in write order, each failure raises its own exception type and message, a damaged
 * values file is neither read nor written over, and misuse is reported through assertions yet
 * still handled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fakes/RecordingAssertionReporter.h"
#include "support/XdgSandbox.h"
#include "windows/registry/RegistryAccessDeniedException.h"
#include "windows/registry/RegistryKeyImpl.h"
#include "windows/registry/RegistryKeyNotFoundException.h"
#include "windows/registry/RegistryReaderImpl.h"
#include "windows/registry/RegistryUnexpectedTypeException.h"
#include "windows/registry/RegistryValueExists.h"
#include "windows/registry/RegistryValueNotFoundException.h"
#include "windows/registry/RegistryWriterImpl.h"
#include "windows/registry/RootKeyName.h"

namespace {

using namespace windows::registry;

// KEY_NAME is the root name joined to KEY_PATH with a backslash, the form that getName() and every
// error message use.
constexpr const char* KEY_PATH = "Software\\Zorbel\\Spam";
constexpr const char* KEY_NAME = "HKEY_CURRENT_USER\\Software\\Zorbel\\Spam";
// Message tails with the standard strerror texts for ENOENT, EACCES, EINVAL and EOVERFLOW.
constexpr const char* NO_SUCH_FILE = "System error message: No such file or directory\r\n";
constexpr const char* PERMISSION_DENIED = "System error message: Permission denied\r\n";
constexpr const char* INVALID_ARGUMENT = "System error message: Invalid argument\r\n";
constexpr const char* TOO_LARGE = "System error message: Value too large for defined data type\r\n";

/// The exception's dynamic type and message, for comparing failures in tables.
template <class Exception>
std::string failureOf(const std::function<void()>& operation) {
    // Catching Exception by reference also matches its subclasses, so failureOf<RegistryException>
    // accepts any registry failure. Another exceptions::Exception still yields a text, marked with
    // its type mismatch, so the table comparison shows it and the test goes on. Anything else
    // propagates.
    try {
        operation();
    } catch (const Exception& error) {
        return error.getMessage();
    } catch (const exceptions::Exception& error) {
        return "wrong exception type: " + error.getMessage();
    }
    // Reached only when the operation returned normally.
    return "no exception";
}

class RegistryTest : public testing::Test {
protected:
    /// A key with a string, a number and a few awkward values.
    void SetUp() override {
        // Opened for both reading and writing, and created if absent, so that the values below can
        // be stored.
        RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ | KEY_WRITE, CREATE_KEY);
        RegistryWriterImpl writer(key);
        writer.writeString("Name", "Zorbel Spam Filter");
        writer.writeDword("Count", 0x01020304u, REG_DWORD);
        // 5000 characters, more than the reader accepts for a string, as the overflow row of the
        // failure table shows.
        writer.writeString("Long", std::string(5000, 'x'));
        // Raw writes through getKey() store the bytes and the type directly. The explicit lengths
        // keep bytes that a C string would cut off. Blob is longer than a DWORD and Short is
        // shorter.
        key.getKey().writeValue({"Blob", REG_BINARY, std::string("\x01\x02\x03\x04\x05\x06", 6)});
        key.getKey().writeValue({"Short", REG_BINARY, std::string("\x07\x01", 2)});
        // REG_EXPAND_SZ text with a NUL followed by more text, so reading must stop at the first
        // zero.
        key.getKey().writeValue(
            {"Path", REG_EXPAND_SZ, std::string("%ZS_TEST_FOLDER%\\bin") + '\0' + "tail"});
        // Length 14 counts first, a NUL, second, a NUL and the closing NUL; without it the string
        // would end after first.
        key.getKey().writeValue({"List", REG_MULTI_SZ, std::string("first\0second\0\0", 14)});
        // Set after Path is written, so the reference is expanded when the value is read, not when
        // it is stored.
        _sandbox.set("ZS_TEST_FOLDER", "C:\\Zorbel");
    }

    // Each part of the key path sits in its own folder under a keys folder, and all the key's
    // values share one values.dat.
    std::string valuesFile() const {
        return _sandbox.configHome() +
               "/zorbel-spam/registry/HKEY_CURRENT_USER/keys/Software/keys/Zorbel/keys/Spam/"
               "values.dat";
    }

    tests::support::XdgSandbox _sandbox;
    tests::fakes::RecordingAssertionReporter _assertions;
};

TEST_F(RegistryTest, ValuesComeBackAsWrittenAndLiveInTheUsersConfigFolder) {
    RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ, OPEN_EXISTING_KEY);
    EXPECT_EQ(key.getName(), KEY_NAME);
    RegistryReaderImpl reader(key);
    EXPECT_EQ(reader.readString("Name"), "Zorbel Spam Filter");
    EXPECT_EQ(reader.readDword("Count"), 0x01020304u);
    // Short's two bytes are read little-endian, low byte first, and the missing upper two bytes
    // count as zero, giving 0x0107.
    EXPECT_EQ(reader.readDword("Short"), 0x0107u) << "missing high bytes read as zero";
    // The reference expands to the folder set in SetUp, and the text after the embedded zero is
    // dropped.
    EXPECT_EQ(reader.readString("Path"), "C:\\Zorbel\\bin") << "expanded, up to the first zero";
    EXPECT_EQ(reader.readString("List"), "first") << "only the first string of a list";
    EXPECT_TRUE(reader.valueExists("Name"));
    EXPECT_TRUE(reader.valueExists("Long")) << "a value too long to read still exists";
    EXPECT_FALSE(reader.valueExists("Nothing"));

    const std::vector<std::pair<std::string, std::string>> all = reader.readAllValues();
    // Values are listed in write order: Name, Count, Long, Blob, Short, Path, List. So Path is at
    // index 5.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], std::make_pair(std::string("Name"), std::string("Zorbel Spam Filter")));
    // readAllValues gives a DWORD as its raw bytes, least significant first, so 0x01020304 becomes
    // 04 03 02 01.
    EXPECT_EQ(all[1], std::make_pair(std::string("Count"), std::string("\x04\x03\x02\x01", 4)));
    EXPECT_EQ(all[5], std::make_pair(std::string("Path"), std::string("C:\\Zorbel\\bin")));

    // Stripping the sandbox path and its slash gives the relative path that read() takes. The file
    // exceeds 5000 bytes because it holds Long.
    EXPECT_TRUE(
        _sandbox.folder().read(valuesFile().substr(_sandbox.folder().path().size() + 1)).size() >
        5000);
    EXPECT_TRUE(registryValueExists(HKEY_CURRENT_USER, KEY_PATH, "Count"));
    // A key that does not exist gives false rather than an exception.
    EXPECT_FALSE(registryValueExists(HKEY_CURRENT_USER, "Software\\Nothing", "Count"));
    EXPECT_TRUE(_assertions.expressions().empty());
}

TEST_F(RegistryTest, ReplacingAndDeletingKeepTheOtherValuesInOrder) {
    {
        RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_WRITE, OPEN_EXISTING_KEY);
        RegistryWriterImpl writer(key);
        writer.writeString("Name", "renamed");
        writer.deleteValue("Count");
    }
    RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ, OPEN_EXISTING_KEY);
    const auto all = RegistryReaderImpl(key).readAllValues();
    // Replacing Name keeps it first, and deleting Count moves Long up to index 1.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], std::make_pair(std::string("Name"), std::string("renamed")));
    EXPECT_EQ(all[1].first, "Long");
}

TEST_F(RegistryTest, SubKeysAreListedByName) {
    // Temporary keys, whose creation persists after each object is destroyed; b is made before a.
    RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\Zorbel\\Spam\\b", KEY_WRITE, CREATE_KEY);
    RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\Zorbel\\Spam\\a", KEY_WRITE, CREATE_KEY);
    RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ, OPEN_EXISTING_KEY);
    // Sub-keys come back sorted by name, not in creation order.
    EXPECT_EQ(RegistryReaderImpl(key).readSubKeyNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RegistryTest, EveryFailureGivesItsExceptionAndText) {
    // The same key is opened once for reading and once for writing, so each operation can be tried
    // with the wrong access.
    RegistryKeyImpl readKey(HKEY_CURRENT_USER, KEY_PATH, KEY_READ, OPEN_EXISTING_KEY);
    RegistryKeyImpl writeKey(HKEY_CURRENT_USER, KEY_PATH, KEY_WRITE, OPEN_EXISTING_KEY);
    RegistryReaderImpl reader(readKey);
    const std::string entry = std::string(KEY_NAME) + "\\";
    struct Row {
        const char* name;
        std::string failure;
        std::string expected;
    };
    // Every failure is computed while the table is built, in row order. None changes a value, as
    // the checks after the loop confirm.
    const Row rows[] = {
        {"number read from a string",
         failureOf<RegistryUnexpectedTypeException>([&] { reader.readDword("Name"); }),
         "Unexpected registry type, where REG_DWORD, REG_BINARY or REG_DWORD_LITTLE_ENDIAN  was "
         "expected.\n"
         "The actual type was 1.\nProblem occured with key:" +
             entry + "Name\n"},
        {"string read from a number",
         failureOf<RegistryUnexpectedTypeException>([&] { reader.readString("Count"); }),
         "Unexpected registry type, where REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ was expected.\n"
         "The actual type was 4.\nProblem occured with key:" +
             entry + "Count\n"},
        {"string longer than the buffer",
         failureOf<RegistryException>([&] { reader.readString("Long"); }),
         "Error when reading a registry key. Entry: " + entry + "Long\n\n" + TOO_LARGE},
        {"binary longer than a number",
         failureOf<RegistryException>([&] { reader.readDword("Blob"); }),
         "Error when reading a registry key. Entry: " + entry + "Blob\n\n" + TOO_LARGE},
        {"missing value",
         failureOf<RegistryValueNotFoundException>([&] { reader.readString("Nothing"); }),
         "Error when reading a registry key, the value doesn't exist. Entry: " + entry +
             "Nothing\n\n" + NO_SUCH_FILE},
        {"reading a key opened for writing", failureOf<RegistryAccessDeniedException>([&] {
             RegistryReaderImpl(writeKey).readString("Name");
         }),
         "Error when reading a registry key, access is denied. Entry: " + entry + "Name\n\n" +
             PERMISSION_DENIED},
        {"enumerating a key opened for writing",
         failureOf<RegistryException>([&] { RegistryReaderImpl(writeKey).readAllValues(); }),
         "Error when getting the max data length. Using 'RegQueryInfoKey'. Entry: " +
             std::string(KEY_NAME) + "\n\n" + PERMISSION_DENIED},
        {"sub-keys of a key opened for writing", failureOf<RegistryAccessDeniedException>([&] {
             RegistryReaderImpl(writeKey).readSubKeyNames();
         }),
         "Error when enumerating a registry key using 'RegEnumKey', access is denied. Entry: " +
             std::string(KEY_NAME) + "\n\n" + PERMISSION_DENIED},
        {"writing a key opened for reading", failureOf<RegistryAccessDeniedException>([&] {
             RegistryWriterImpl(readKey).writeString("Name", "x");
         }),
         "Error when setting a registry value, access is denied. Value: " + entry + "Name \n\n" +
             PERMISSION_DENIED},
        {"deleting in a key opened for reading", failureOf<RegistryAccessDeniedException>([&] {
             RegistryWriterImpl(readKey).deleteValue("Name");
         }),
         "Error deleting the value, access is denied. Entry: " + entry + "Name\n\n" +
             PERMISSION_DENIED},
        {"deleting a missing value", failureOf<RegistryValueNotFoundException>([&] {
             RegistryWriterImpl(writeKey).deleteValue("Nothing");
         }),
         "Error when deleteing the registry value. The value did not exist. Entry: " + entry +
             "Nothing\n\n" + NO_SUCH_FILE},
        {"opening a missing key", failureOf<RegistryKeyNotFoundException>([] {
             RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\Nothing", KEY_READ, OPEN_EXISTING_KEY);
         }),
         std::string("Error when opening a registry key, the key doesn't exist. Key: "
                     "HKEY_CURRENT_USER\\Software\\"
                     "Nothing\n\n") +
             NO_SUCH_FILE},
        {"a path part that climbs out", failureOf<RegistryException>([] {
             // A .. part is refused with EINVAL.
             RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\..\\..\\x", KEY_WRITE, CREATE_KEY);
         }),
         std::string("Error when creating a registry key. Key: "
                     "HKEY_CURRENT_USER\\Software\\..\\..\\x\n\n") +
             INVALID_ARGUMENT},
        {"a path part with a slash", failureOf<RegistryException>([] {
             // A slash inside a part is refused too, since each part becomes a folder name.
             RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\a/b", KEY_READ, OPEN_EXISTING_KEY);
         }),
         std::string(
             "Error when opening a registry key. Key: HKEY_CURRENT_USER\\Software\\a/b\n\n") +
             INVALID_ARGUMENT},
        {"an unknown root", failureOf<RegistryException>([] { rootKeyName(0x7FFFFFFFu); }),
         "Unable to convert the key '7fffffff' to a registry key string."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.failure, row.expected);
    }
    // The failures above left every value in place.
    EXPECT_EQ(reader.readString("Name"), "Zorbel Spam Filter") << "nothing was lost";
    EXPECT_EQ(reader.readAllValues().size(), 7u);
    EXPECT_TRUE(_assertions.expressions().empty());
}

TEST_F(RegistryTest, ADamagedValuesFileIsReportedAndNeverSavedOver) {
    const std::string relative = valuesFile().substr(_sandbox.folder().path().size() + 1);
    // The values file cut to its first 30 bytes, which both reading and writing must reject with
    // EBADMSG.
    const std::string damaged = _sandbox.folder().read(relative).substr(0, 30);
    _sandbox.folder().write(relative, damaged);
    RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ | KEY_WRITE, OPEN_EXISTING_KEY);
    EXPECT_EQ(failureOf<RegistryException>([&] { RegistryReaderImpl(key).readString("Name"); }),
              "Error when reading a registry key. Entry: " + std::string(KEY_NAME) +
                  "\\Name\n\nSystem error message: Bad message\r\n");
    EXPECT_EQ(
        failureOf<RegistryException>([&] { RegistryWriterImpl(key).writeString("New", "x"); }),
        "Error when setting a registry value. Value: " + std::string(KEY_NAME) +
            "\\New\n\nSystem error message: Bad message\r\n");
    // The failed write must leave the damaged bytes as they were instead of saving a new file over
    // them.
    EXPECT_EQ(_sandbox.folder().read(relative), damaged);
}

TEST_F(RegistryTest, MisuseIsAssertedAndHandledSoundly) {
    // An unrecognised disposition both reports the assertion "false" and throws.
    EXPECT_THROW(RegistryKeyImpl(HKEY_CURRENT_USER, KEY_PATH, KEY_READ, 2), RegistryException);
    EXPECT_EQ(_assertions.expressions(), std::vector<std::string>{"false"});
    // Cleared so that the next check sees only its own report.
    _assertions.clear();

    // CREATE_KEY without KEY_CREATE_SUB_KEY access is reported but does not throw.
    RegistryKeyImpl(HKEY_CURRENT_USER, "Software\\Other", KEY_READ, CREATE_KEY);
    EXPECT_EQ(_assertions.expressions(),
              std::vector<std::string>{"securityAccess & KEY_CREATE_SUB_KEY"});
    _assertions.clear();

    RegistryKeyImpl key(HKEY_CURRENT_USER, KEY_PATH, KEY_READ | KEY_WRITE, OPEN_EXISTING_KEY);
    // A DWORD written with type REG_SZ is reported and then stored anyway.
    RegistryWriterImpl(key).writeDword("Odd", 7, REG_SZ);
    EXPECT_EQ(_assertions.expressions(),
              std::vector<std::string>{"type == REG_DWORD || type == REG_BINARY || type == "
                                       "REG_DWORD_LITTLE_ENDIAN || type == REG_DWORD_BIG_ENDIAN"});
    EXPECT_TRUE(RegistryReaderImpl(key).valueExists("Odd")) << "written all the same";
}

TEST(RootKeyNameTest, NamesEveryRoot) {
    EXPECT_EQ(rootKeyName(HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT");
    EXPECT_EQ(rootKeyName(HKEY_LOCAL_MACHINE), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(rootKeyName(HKEY_DYN_DATA), "HKEY_DYN_DATA");
    // The value one past HKEY_DYN_DATA has no name, so it throws.
    EXPECT_THROW(rootKeyName(HKEY_DYN_DATA + 1), RegistryException);
}

}  // namespace
