/*
 * Reports three facts about the running process through POSIX and Linux process interfaces: its
 * working directory, the path of its executable and its argument list. getCurrentDirectory and
 * getModuleFileName turn a system failure into an exception carrying the errno text.
 * getCommandLine splits the raw argument block and hands the pieces to joinCommandLine, which
 * rejoins them with blanks.
 */
#include "windows/file/ProcessPaths.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/errorresources/SystemErrors.h"
#include "windows/file/CouldNotGetCurrentDirectoryException.h"
#include "windows/file/CouldNotGetModuleFileNameException.h"

namespace windows::file {

using platform::errorresources::SystemErrors;

bool readCurrentDirectory(std::string& directory) {
    char buffer[PATH_MAX] = {};
    // getcwd returns null with errno set, for example when the path does not fit in PATH_MAX
    // bytes.
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return false;
    }
    directory = buffer;
    // The root "/" is left as it is, while "/home/u" becomes "/home/u/"; the empty test keeps
    // back() from being called on an empty string.
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return true;
}

std::string getCurrentDirectory() {
    std::string directory;
    if (!readCurrentDirectory(directory)) {
        // errno is copied before the message is built, since building the message may change
        // errno.
        const int error = errno;
        throw CouldNotGetCurrentDirectoryException("Couldn't get the current directory.\n " +
                                                   SystemErrors::map(error));
    }
    return directory;
}

std::string getModuleFileName() {
    char buffer[PATH_MAX] = {};
    // readlink writes no terminating zero, so the text is built from the returned length; one byte
    // is held back from the buffer.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        // A zero length sets no errno, so ENOENT supplies the error text.
        const int error = length == 0 ? ENOENT : errno;
        throw CouldNotGetModuleFileNameException(
            "Could not get the module filename for the current process: " +
            SystemErrors::map(error));
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string joinCommandLine(const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const std::string& argument : arguments) {
        if (!commandLine.empty()) {
            commandLine += ' ';
        }
        std::string bare;
        for (char c : argument) {
            if (c != '"') {
                bare += c;
            }
        }
        // For example, the argument say "hi" now loses its quotes to say hi now and, because it
        // holds blanks, is written as "say hi now"; an empty argument is written as "".
        const bool quoted = bare.empty() || bare.find(' ') != std::string::npos;
        commandLine += quoted ? '"' + bare + '"' : bare;
    }
    return commandLine;
}

std::string getCommandLine() {
    std::ifstream input("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(input)),
                          std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string current;
    for (char c : raw) {
        if (c == '\0') {
            // Each NUL ends one argument, so two NULs in a row give an empty argument, which is
            // kept.
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // A last piece without a closing NUL is still taken; a file that cannot be read gives no bytes
    // and so an empty line.
    if (!current.empty()) {
        arguments.push_back(current);
    }
    return joinCommandLine(arguments);
}

}  // namespace windows::file
