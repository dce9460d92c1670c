#pragma once

#include "windows/file/CurrentDirectoryException.h"

namespace windows::file {

/// The current directory could not be changed.
class SetCurrentDirectoryException : public CurrentDirectoryException {
public:
    using CurrentDirectoryException::CurrentDirectoryException;
};

}  // namespace windows::file
