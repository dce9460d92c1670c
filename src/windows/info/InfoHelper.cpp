/*
 * Reports the running system from uname: its kernel name, three numbers parsed from the release
 * text, and the version text. getWindowsVersion does the work. isWindowsNT and getOsName each call
 * it afresh, so each runs uname again and can throw the same way.
 */
#include "windows/info/InfoHelper.h"

#include <sys/utsname.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/errorresources/SystemErrors.h"
#include "util/Helpers.h"
#include "windows/info/CouldNotGetWindowsVersion.h"

namespace windows::info {

namespace {

constexpr const char* SUPPORTED_SYSTEM = "Linux";

/// Reads the next decimal number of a release text such as "6.1.0-13-amd64"
/// and moves past it and one following "."; a missing number reads as 0.
std::uint32_t nextReleaseNumber(const char*& position, const char* end) {
    std::uint32_t number = 0;
    // For an unsigned type, from_chars accepts no sign or blank, and a number too big for 32 bits
    // also fails. In either case 0 is returned and `position` stays put, so a release of "6.1"
    // gives 6, 1 and a build of 0.
    const auto result = std::from_chars(position, end, number);
    if (result.ec != std::errc()) {
        return 0;
    }
    position = result.ptr;
    if (position != end && *position == '.') {
        ++position;
    }
    return number;
}

}  // namespace

WindowsVersion InfoHelper::getWindowsVersion() {
    utsname names{};
    if (::uname(&names) != 0) {
        // errno is saved at once, before building the message can change it.
        const int error = errno;
        throw CouldNotGetWindowsVersion("Couldn't get the windows version.\n" +
                                        platform::errorresources::SystemErrors::map(error));
    }
    WindowsVersion version;
    version.systemName = names.sysname;
    const char* position = names.release;
    const char* end = names.release + std::strlen(names.release);
    version.majorVersion = nextReleaseNumber(position, end);
    version.minorVersion = nextReleaseNumber(position, end);
    version.buildNumber = nextReleaseNumber(position, end);
    version.platformId =
        version.systemName == SUPPORTED_SYSTEM ? PLATFORM_NT_FAMILY : PLATFORM_UNKNOWN;
    version.servicePack = names.version;
    return version;
}

bool InfoHelper::isWindowsNT() { return getWindowsVersion().platformId == PLATFORM_NT_FAMILY; }

std::string InfoHelper::getOsName() {
    const WindowsVersion version = getWindowsVersion();
    return version.systemName + " " + util::toString(version.majorVersion) + "." +
           util::toString(version.minorVersion);
}

}  // namespace windows::info
