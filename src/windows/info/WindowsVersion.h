#pragma once

#include <cstdint>
#include <string>

namespace windows::info {

/// Platform ids of the version record.
inline constexpr std::uint32_t PLATFORM_WIN32S = 0;
inline constexpr std::uint32_t PLATFORM_WINDOWS_95_FAMILY = 1;
/// The supported family; Linux counts as it.
inline constexpr std::uint32_t PLATFORM_NT_FAMILY = 2;
/// A system this program does not know.
inline constexpr std::uint32_t PLATFORM_UNKNOWN = 0xFFFFFFFF;

/// What the running system tells about itself.
struct WindowsVersion {
    /// The kernel's name, as "Linux".
    std::string systemName;
    /// The first two numbers of the kernel release ("6.1.0-13-amd64" gives 6 and 1).
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    /// The third number of the release.
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = PLATFORM_UNKNOWN;
    /// The kernel's version text (build date and flavour).
    std::string servicePack;
};

}  // namespace windows::info
