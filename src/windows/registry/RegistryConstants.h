#pragma once

#include <cstdint>

namespace windows::registry {

/// A registry root ("predefined key"); the values are those of the
/// system-wide table, so they can be printed and compared as numbers.
using RootKey = std::uint32_t;

inline constexpr RootKey HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr RootKey HKEY_CURRENT_USER = 0x80000001;
inline constexpr RootKey HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr RootKey HKEY_USERS = 0x80000003;
inline constexpr RootKey HKEY_PERFORMANCE_DATA = 0x80000004;
inline constexpr RootKey HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr RootKey HKEY_DYN_DATA = 0x80000006;

/// Access rights on an open key.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;

/// How RegistryKeyImpl reaches its key.
inline constexpr int OPEN_EXISTING_KEY = 0;
inline constexpr int CREATE_KEY = 1;

/// Value types.
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

/// The key whose values start programs with the desktop session.
inline constexpr const char* RUN_KEY_PATH = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace windows::registry
