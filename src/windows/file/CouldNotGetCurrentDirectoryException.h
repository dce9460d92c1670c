#pragma once

#include "windows/file/WindowsFileException.h"

namespace windows::file {

/// The current directory could not be read (free function).
class CouldNotGetCurrentDirectoryException : public WindowsFileException {
public:
    using WindowsFileException::WindowsFileException;
};

}  // namespace windows::file
