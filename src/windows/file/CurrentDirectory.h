#pragma once

#include <string>

namespace windows::file {

/// The process's current directory.
class CurrentDirectory {
public:
    virtual ~CurrentDirectory();

    /// Makes `path` the current directory.
    /// Throws SetCurrentDirectoryException when the system refuses.
    virtual void setCurrentDirectory(const std::string& path) = 0;

    /// The current directory, always ending in "/".
    /// Throws GetCurrentDirectoryException when the system cannot tell it.
    virtual std::string getCurrentDirectory() const = 0;
};

}  // namespace windows::file
