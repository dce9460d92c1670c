#pragma once

#include <string>
#include <vector>

namespace windows::file {

/// Reads the current directory with "/" appended into `directory`; false with
/// errno set when the system cannot tell it.
bool readCurrentDirectory(std::string& directory);

/// The current directory, ending in "/".
/// Throws CouldNotGetCurrentDirectoryException when the system cannot tell it.
std::string getCurrentDirectory();

/// Full path of the running executable (from /proc/self/exe).
/// Throws CouldNotGetModuleFileNameException when it cannot be read.
std::string getModuleFileName();

/// The process's arguments joined into one command line text from which the
/// command-line splitter gives the same arguments back: an argument that is
/// empty or holds a blank is put in double quotes. A double quote inside an
/// argument cannot be expressed in that syntax and is left out.
std::string joinCommandLine(const std::vector<std::string>& arguments);

/// The whole command line of this process (read from /proc/self/cmdline),
/// joined as joinCommandLine does. Empty when it cannot be read.
std::string getCommandLine();

}  // namespace windows::file
