/*
 * Maps a root key to its printable name by its offset from HKEY_CLASSES_ROOT into a table of seven
 * names.
 */
#include "windows/registry/RootKeyName.h"

#include <array>

#include "util/Helpers.h"
#include "windows/registry/RegistryException.h"

namespace windows::registry {

namespace {

/// Indexed by the root's distance from HKEY_CLASSES_ROOT.
constexpr std::array<const char*, 7> ROOT_NAMES = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

}  // namespace

std::string rootKeyName(RootKey root) {
    // Both bounds are checked. A root below HKEY_CLASSES_ROOT, or seven or more above it, throws
    // with the value in hexadecimal.
    if (root < HKEY_CLASSES_ROOT || root - HKEY_CLASSES_ROOT >= ROOT_NAMES.size()) {
        throw RegistryException("Unable to convert the key '" + util::formatNumber(root, "%x") +
                                "' to a registry key string.");
    }
    return ROOT_NAMES[root - HKEY_CLASSES_ROOT];
}

}  // namespace windows::registry
