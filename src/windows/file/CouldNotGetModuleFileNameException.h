#pragma once

#include "windows/file/WindowsFileException.h"

namespace windows::file {

/// The path of the running executable could not be read.
class CouldNotGetModuleFileNameException : public WindowsFileException {
public:
    using WindowsFileException::WindowsFileException;
};

}  // namespace windows::file
