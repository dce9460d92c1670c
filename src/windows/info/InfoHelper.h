#pragma once

#include "windows/info/WindowsVersion.h"

namespace windows::info {

/// Which operating system runs the program.
class InfoHelper {
public:
    /// The system's name and version from uname; Linux is of the supported
    /// (NT) family, any other system of none.
    /// Throws CouldNotGetWindowsVersion with "Couldn't get the windows
    /// version.\n" and the system error text when the system does not answer.
    static WindowsVersion getWindowsVersion();

    /// True on the supported family. Throws as getWindowsVersion.
    static bool isWindowsNT();

    /// The system's printable name: its kernel name, a blank and the major
    /// and minor version, as "Linux 6.1". Throws as getWindowsVersion.
    static std::string getOsName();
};

}  // namespace windows::info
