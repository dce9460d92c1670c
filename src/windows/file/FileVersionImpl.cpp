/*
 * Finds the desktop entry that starts a program and answers version-information names from it. The
 * constructor goes through the application folders in order, searching each depth-first with
 * findEntry, and keeps the first entry that entryStarting accepts by matching its TryExec or Exec
 * program against the file. getValue maps a value name to an entry key through entryKeys and reads
 * that key in the user's language.
 */
#include "windows/file/FileVersionImpl.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>

#include "platform/errorresources/SystemErrors.h"
#include "platform/posix/FolderEntries.h"
#include "platform/xdg/XdgFolders.h"
#include "windows/file/FileVersionException.h"

namespace windows::file {

namespace {

using platform::errorresources::SystemErrors;

constexpr const char* DESKTOP_ENTRY_GROUP = "Desktop Entry";
constexpr const char* DESKTOP_ENTRY_SUFFIX = ".desktop";

/// Which key of the desktop entry answers which value name.
const std::map<std::string, std::string>& entryKeys() {
    // Only these two names have keys; getValue throws for any other name.
    static const std::map<std::string, std::string> keys{{"FileDescription", "Name"},
                                                         {"ProductVersion", "Version"}};
    return keys;
}

/// The errno whose text says that a file carries no such information.
constexpr int NO_INFORMATION = ENODATA;

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameFile(const std::string& left, const std::string& right) {
    struct stat leftStatus {};
    struct stat rightStatus {};
    // When either path cannot be stat'ed, the names are compared as text instead.
    if (::stat(left.c_str(), &leftStatus) != 0 || ::stat(right.c_str(), &rightStatus) != 0) {
        return left == right;
    }
    // Device and inode together identify a file, so two different path spellings of one file
    // match.
    return leftStatus.st_dev == rightStatus.st_dev && leftStatus.st_ino == rightStatus.st_ino;
}

/// Whether a program as an entry names it (a path, or a name looked up on
/// the PATH) is the file.
bool namesFile(const std::string& program, const std::string& fileName) {
    if (program.empty()) {
        return false;
    }
    if (program.find('/') != std::string::npos) {
        return sameFile(program, fileName);
    }
    // A bare name is compared only with the file's last path component, e.g. "tool" matches
    // "/opt/x/tool".
    return program == baseName(fileName);
}

/// The program of an Exec line: its first word after the quoting rules.
std::string execProgram(const char* exec) {
    gchar** rawArguments = nullptr;
    // An Exec value that fails shell-style parsing, such as one with an unclosed quote, gives an
    // empty program, which namesFile never matches.
    if (!g_shell_parse_argv(exec, nullptr, &rawArguments, nullptr)) {
        return {};
    }
    const platform::glib::StringArray arguments(rawArguments);
    return arguments.get()[0] != nullptr ? std::string(arguments.get()[0]) : std::string();
}

std::string entryString(GKeyFile* entry, const char* key) {
    const platform::glib::OwnedString value(
        g_key_file_get_string(entry, DESKTOP_ENTRY_GROUP, key, nullptr));
    return value ? std::string(value.get()) : std::string();
}

/// The entry in `entryFile` when it starts `fileName`.
platform::glib::KeyFile entryStarting(const std::string& entryFile, const std::string& fileName) {
    platform::glib::KeyFile entry(g_key_file_new());
    // A missing Hidden key reads as false, so only an entry that sets Hidden to true is rejected
    // here.
    if (!g_key_file_load_from_file(entry.get(), entryFile.c_str(), G_KEY_FILE_KEEP_TRANSLATIONS,
                                   nullptr) ||
        g_key_file_get_boolean(entry.get(), DESKTOP_ENTRY_GROUP, "Hidden", nullptr)) {
        return nullptr;
    }
    const std::string exec = entryString(entry.get(), "Exec");
    // TryExec is tried first; Exec is parsed only when it is present, and a match on either one
    // accepts the entry.
    if (namesFile(entryString(entry.get(), "TryExec"), fileName) ||
        (!exec.empty() && namesFile(execProgram(exec.c_str()), fileName))) {
        return entry;
    }
    return nullptr;
}

/// Searches `folder` and its sub-folders, in name order, for the first entry
/// that starts the file.
platform::glib::KeyFile findEntry(const std::string& folder, const std::string& fileName,
                                  std::string& entryFile) {
    std::vector<std::string> names;
    if (!platform::posix::listFolder(folder, names)) {
        return nullptr;
    }
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        // Linked folders are not followed, so a link back up cannot loop.
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            continue;
        }
        platform::glib::KeyFile entry;
        if (S_ISDIR(status.st_mode)) {
            entry = findEntry(path, fileName, entryFile);
        } else if (name.size() > std::string(DESKTOP_ENTRY_SUFFIX).size() &&
                   name.compare(name.size() - std::string(DESKTOP_ENTRY_SUFFIX).size(),
                                std::string::npos, DESKTOP_ENTRY_SUFFIX) == 0) {
            // Reached only for names longer than ".desktop" that end in it, so a file named
            // exactly ".desktop" is never read.
            entry = entryStarting(path, fileName);
            if (entry) {
                // The path is set only where the match happened; recursive calls pass the
                // reference through and leave it untouched when nothing matches.
                entryFile = path;
            }
        }
        // The first match in name order ends the search at every level, so a sub-folder listed
        // earlier wins over later files.
        if (entry) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

FileVersionImpl::FileVersionImpl(const std::string& fileName) : _fileName(fileName) {
    for (const std::string& folder : platform::xdg::XdgFolders::applicationFolders()) {
        _entry = findEntry(folder, _fileName, _entryFileName);
        if (_entry) {
            return;
        }
    }
    throw FileVersionException(
        "An error occured when trying to get the file version size for the file " + _fileName +
        "\nReason:" + SystemErrors::map(NO_INFORMATION));
}

std::string FileVersionImpl::getValue(const std::string& valueName) {
    const auto key = entryKeys().find(valueName);
    if (key != entryKeys().end()) {
        // A null locale picks the translation for the current locale, with the untranslated key as
        // fallback; G_KEY_FILE_KEEP_TRANSLATIONS kept those translations at load.
        const platform::glib::OwnedString value(g_key_file_get_locale_string(
            _entry.get(), DESKTOP_ENTRY_GROUP, key->second.c_str(), nullptr, nullptr));
        // A missing key gives null and falls through to the same throw as an unknown value name.
        if (value) {
            return value.get();
        }
    }
    throw FileVersionException(
        "An error occured when trying to get the file version. Tried to get value " + valueName +
        " on file " + _fileName + "\nReason:" + SystemErrors::map(NO_INFORMATION));
}

std::string FileVersionImpl::getFileDescription() { return getValue("FileDescription"); }

std::string FileVersionImpl::getProductVersion() { return getValue("ProductVersion"); }

}  // namespace windows::file
