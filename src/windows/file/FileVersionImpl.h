#pragma once

#include <string>

#include "platform/glib/GLibHolders.h"
#include "windows/file/FileVersion.h"

namespace windows::file {

/// FileVersion from the freedesktop desktop entry that starts the program:
/// the first entry, searched in $XDG_DATA_HOME/applications and then in the
/// applications folder of each $XDG_DATA_DIRS folder (sub-folders included,
/// in name order), whose Exec or TryExec program is the file. A program given
/// with a path must be the same file; a bare program name must equal the
/// file's name. Hidden entries do not count.
class FileVersionImpl : public FileVersion {
public:
    /// Finds and reads the entry. Throws FileVersionException with "An error
    /// occured when trying to get the file version size for the file ", the
    /// name, "\nReason:" and the system error text when no entry starts the file.
    explicit FileVersionImpl(const std::string& fileName);

    FileVersionImpl(const FileVersionImpl&) = delete;
    FileVersionImpl& operator=(const FileVersionImpl&) = delete;

    /// The entry's text for a value name of version information:
    /// "FileDescription" is the entry's Name (in the user's language where it
    /// has one), "ProductVersion" its Version. Throws FileVersionException with
    /// "An error occured when trying to get the file version. Tried to get
    /// value ", the name, " on file ", the file name, "\nReason:" and the
    /// system error text when the entry has no such text.
    std::string getValue(const std::string& valueName);

    std::string getFileDescription() override;
    std::string getProductVersion() override;

    /// The desktop entry file that was found.
    const std::string& getEntryFileName() const { return _entryFileName; }

private:
    std::string _fileName;
    std::string _entryFileName;
    platform::glib::KeyFile _entry;  // owned: the parsed desktop entry
};

}  // namespace windows::file
