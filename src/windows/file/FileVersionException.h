#pragma once

#include "windows/file/WindowsFileException.h"

namespace windows::file {

/// No version information could be read for a program file.
class FileVersionException : public WindowsFileException {
public:
    using WindowsFileException::WindowsFileException;
};

}  // namespace windows::file
