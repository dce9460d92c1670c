#pragma once

#include <string>

#include "windows/registry/RegistryConstants.h"

namespace windows::registry {

/// True when the key `subKey` under `root` exists and has the value
/// `valueName`. Throws the registry exceptions of opening a key for reading
/// and of RegistryReader::valueExists, except for a missing key.
bool registryValueExists(RootKey root, const std::string& subKey, const std::string& valueName);

}  // namespace windows::registry
