/*
 * Maps the Run key onto the desktop session's autostart folder by turning each ".desktop" file
 * into a REG_SZ value and each value write or removal into a file write or unlink. loadValues
 * lists the folder and keeps only entries the session would start, naming each value after its
 * file name without the suffix and giving it the Exec text as data. doWriteValue builds a fresh
 * key file around the command and saves it into the folder, which it creates with mode 0700 on the
 * first write. Writing doubles every "%" and reading halves "%%", so a command read back equals
 * the one written. The key never has sub-keys.
 */
#include "windows/registry/AutostartRegistryStore.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "exceptions/Exception.h"
#include "io/file/FileHelper.h"
#include "platform/glib/GLibHolders.h"
#include "platform/posix/FolderEntries.h"
#include "util/StringHelper.h"
#include "windows/registry/RegistryConstants.h"
#include "windows/registry/RegistryStores.h"

namespace windows::registry {

namespace {

constexpr int AUTOSTART_FOLDER_MODE = 0700;
constexpr const char* DESKTOP_ENTRY_GROUP = "Desktop Entry";
constexpr const char* AUTOSTART_ENABLED_KEY = "X-GNOME-Autostart-enabled";

// The name must be strictly longer than the suffix, so a file called just ".desktop" is skipped.
// For "app.desktop" (11 chars) the last 8 are compared from offset 3.
bool hasEntrySuffix(const std::string& fileName) {
    const std::string suffix = AutostartRegistryStore::ENTRY_SUFFIX;
    return fileName.size() > suffix.size() &&
           fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// A boolean key of the entry; `fallback` when it is missing or not a boolean.
bool entryFlag(GKeyFile* entry, const char* key, bool fallback) {
    // g_key_file_get_boolean reports a missing key and a non-boolean value the same way, through
    // the error, and both give `fallback`.
    GError* rawError = nullptr;
    const gboolean flag = g_key_file_get_boolean(entry, DESKTOP_ENTRY_GROUP, key, &rawError);
    const platform::glib::Error error(rawError);
    return error ? fallback : flag != FALSE;
}

/// The value an autostart entry stands for, or false when the session would
/// not start it (unreadable, hidden, switched off, or without a command).
bool readEntry(const std::string& fileName, RegistryValue& value) {
    const platform::glib::KeyFile entry(g_key_file_new());
    // "Hidden" defaults to false and the enabled key to true, so an entry with neither key is
    // started and therefore read. A file that fails to load is skipped without any error detail,
    // because nullptr is passed for the error.
    if (!g_key_file_load_from_file(entry.get(), fileName.c_str(), G_KEY_FILE_NONE, nullptr) ||
        entryFlag(entry.get(), "Hidden", false) ||
        !entryFlag(entry.get(), AUTOSTART_ENABLED_KEY, true)) {
        return false;
    }
    const platform::glib::OwnedString exec(
        g_key_file_get_string(entry.get(), DESKTOP_ENTRY_GROUP, "Exec", nullptr));
    // An entry without an Exec line has nothing to run and counts as absent.
    if (!exec) {
        return false;
    }
    // Exec doubles a literal "%" to tell it from field codes such as "%u".
    std::string command = exec.get();
    util::StringHelper::replace(command, "%%", "%");
    value.type = REG_SZ;
    // The data ends with a zero byte, as string data does elsewhere, so readers that cut at the
    // first zero get exactly the command.
    value.data = command + '\0';
    return true;
}

}  // namespace

AutostartRegistryStore::AutostartRegistryStore(std::string folder, std::uint32_t securityAccess)
    : RegistryStore(securityAccess), _folder(std::move(folder)) {}

StoreResult AutostartRegistryStore::loadValues(std::vector<RegistryValue>& values) {
    values.clear();
    std::vector<std::string> fileNames;
    // errno is read right after listFolder, so its failure must leave the cause there. Only a
    // missing folder counts as success.
    if (!platform::posix::listFolder(_folder, fileNames)) {
        // Without the folder the session starts nothing: an empty key.
        return errno == ENOENT ? StoreResult::success() : StoreResult::fromErrno(errno);
    }
    for (const std::string& fileName : fileNames) {
        RegistryValue value;
        if (hasEntrySuffix(fileName) && readEntry(_folder + "/" + fileName, value)) {
            // The value name is the file name minus the suffix: "app.desktop" becomes "app".
            value.name = fileName.substr(0, fileName.size() - std::string(ENTRY_SUFFIX).size());
            values.push_back(std::move(value));
        }
    }
    return StoreResult::success();
}

// The autostart folder is flat, so every listing of sub-keys is empty and successful.
StoreResult AutostartRegistryStore::loadSubKeyNames(std::vector<std::string>& names) {
    names.clear();
    return StoreResult::success();
}

// Each write replaces the whole entry file, so keys that were added to an existing entry by hand
// are lost.
StoreResult AutostartRegistryStore::doWriteValue(const RegistryValue& value) {
    // A command is text: a number or bytes would start nothing.
    if (!isPlainFileName(value.name) || value.type != REG_SZ) {
        return StoreResult::fromErrno(EINVAL);
    }
    // The command stops at the first zero byte: "app --x\0" gives "app --x". With no zero, find
    // returns npos and the whole data is used.
    std::string command = value.data.substr(0, value.data.find('\0'));
    // Doubling turns "50%" into "50%%", which readEntry turns back into "50%".
    util::StringHelper::replace(command, "%", "%%");

    const platform::glib::KeyFile entry(g_key_file_new());
    g_key_file_set_string(entry.get(), DESKTOP_ENTRY_GROUP, "Type", "Application");
    g_key_file_set_string(entry.get(), DESKTOP_ENTRY_GROUP, "Name", value.name.c_str());
    g_key_file_set_string(entry.get(), DESKTOP_ENTRY_GROUP, "Exec", command.c_str());
    g_key_file_set_boolean(entry.get(), DESKTOP_ENTRY_GROUP, AUTOSTART_ENABLED_KEY, TRUE);
    gsize length = 0;
    // The explicit length from g_key_file_to_data sizes the saved text.
    const platform::glib::OwnedString text(g_key_file_to_data(entry.get(), &length, nullptr));

    // The folder is created with its parents before the write check. errno comes from whichever of
    // the two calls failed.
    if (g_mkdir_with_parents(_folder.c_str(), AUTOSTART_FOLDER_MODE) != 0 ||
        ::access(_folder.c_str(), W_OK) != 0) {
        return StoreResult::fromErrno(errno);
    }
    const std::string entryFile = _folder + "/" + value.name + ENTRY_SUFFIX;
    // A link in the entry's place is replaced, never written through: what
    // we write stays inside the folder.
    struct stat status {};
    // If lstat fails, nothing is in the entry's place yet. A regular file already there is simply
    // overwritten by saveFile.
    if (::lstat(entryFile.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::unlink(entryFile.c_str()) != 0) {
        return StoreResult::fromErrno(errno);
    }
    try {
        // errno is cleared so that an exception leaving no errno maps to EIO and not to a stale
        // code.
        errno = 0;
        io::file::FileHelper::saveFile(entryFile, std::string(text.get(), length));
    } catch (const exceptions::Exception&) {
        return StoreResult::fromErrno(errno != 0 ? errno : EIO);
    }
    return StoreResult::success();
}

StoreResult AutostartRegistryStore::doRemoveValue(const std::string& name) {
    if (!isPlainFileName(name)) {
        return StoreResult::fromErrno(EINVAL);
    }
    // A missing entry file makes unlink fail, and that errno (ENOENT) is passed on.
    if (::unlink((_folder + "/" + name + ENTRY_SUFFIX).c_str()) != 0) {
        return StoreResult::fromErrno(errno);
    }
    return StoreResult::success();
}

}  // namespace windows::registry
