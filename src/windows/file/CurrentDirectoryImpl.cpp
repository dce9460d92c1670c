/*
 * Changes and reads the process's working directory. Each failure becomes an exception whose
 * message ends in the system text for the errno left by the failed call.
 */
#include "windows/file/CurrentDirectoryImpl.h"

#include <unistd.h>

#include <cerrno>

#include "platform/errorresources/SystemErrors.h"
#include "windows/file/GetCurrentDirectoryException.h"
#include "windows/file/ProcessPaths.h"
#include "windows/file/SetCurrentDirectoryException.h"

namespace windows::file {

using platform::errorresources::SystemErrors;

void CurrentDirectoryImpl::setCurrentDirectory(const std::string& path) {
    if (::chdir(path.c_str()) != 0) {
        // errno is copied right after the failed call, before building the message, because the
        // string operations may change it.
        const int error = errno;
        throw SetCurrentDirectoryException("Could not set the directory, " + path +
                                           ", to the current directory.\n\n" +
                                           SystemErrors::map(error));
    }
}

std::string CurrentDirectoryImpl::getCurrentDirectory() const {
    std::string directory;
    if (!readCurrentDirectory(directory)) {
        const int error = errno;
        throw GetCurrentDirectoryException("Couldn't get the current directory.\n\n " +
                                           SystemErrors::map(error));
    }
    return directory;
}

}  // namespace windows::file
