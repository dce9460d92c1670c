#pragma once

#include <cstdint>

namespace windows::security {

inline constexpr std::uint32_t GENERIC_READ = 0x80000000;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr std::uint32_t GENERIC_ALL = 0x10000000;
inline constexpr std::uint32_t STANDARD_RIGHTS_ALL = 0x001F0000;

/// Full access, the right every data file gives Everyone: reading and writing.
inline constexpr std::uint32_t FULL_ACCESS = GENERIC_ALL | STANDARD_RIGHTS_ALL;

}  // namespace windows::security
