#pragma once

#include <string>

#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// An open registry key.
class RegistryKey {
public:
    virtual ~RegistryKey();

    /// The open key of the store, for readers and writers; it stays owned by
    /// this object and lives as long as it.
    virtual RegistryStore& getKey() = 0;

    /// The key's full name: the root's name, and "\" and the sub-key path
    /// when that is not empty, as "HKEY_LOCAL_MACHINE\Software\Zorbel".
    virtual const std::string& getName() const = 0;
};

}  // namespace windows::registry
