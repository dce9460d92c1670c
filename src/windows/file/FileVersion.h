#pragma once

#include <string>

namespace windows::file {

/// What the desktop knows about a program file: the texts of its desktop entry.
class FileVersion {
public:
    /// The program's display name. Throws FileVersionException when the
    /// entry has none.
    virtual std::string getFileDescription() = 0;

    /// The entry's version text. Throws FileVersionException when the entry
    /// has none.
    virtual std::string getProductVersion() = 0;

    virtual ~FileVersion();
};

}  // namespace windows::file
