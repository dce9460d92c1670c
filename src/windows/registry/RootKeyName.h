#pragma once

#include <string>

#include "windows/registry/RegistryConstants.h"

namespace windows::registry {

/// The printable name of a root, as "HKEY_LOCAL_MACHINE".
/// Throws RegistryException with "Unable to convert the key '", the value in
/// hexadecimal and "' to a registry key string." for any other value.
std::string rootKeyName(RootKey root);

}  // namespace windows::registry
