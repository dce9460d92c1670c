#pragma once

#include <cstdint>
#include <memory>

#include "windows/registry/RegistryConstants.h"
#include "windows/registry/RegistryKey.h"

namespace windows::registry {

/// RegistryKey opened on construction and closed with the object.
class RegistryKeyImpl : public RegistryKey {
public:
    /// Opens the key `subKey` (parts separated by "\", may be empty) under
    /// `root` with the rights `securityAccess`. `mode` OPEN_EXISTING_KEY opens
    /// a key that exists; CREATE_KEY creates it with its parents if needed and
    /// asks for KEY_CREATE_SUB_KEY among the rights (asserted).
    /// Throws RegistryException for an unknown root or mode and for a path
    /// part that is empty, "." or ".." or holds "/"; RegistryKeyNotFoundException
    /// when an existing key was asked for and there is none;
    /// RegistryAccessDeniedException when the store refuses access.
    RegistryKeyImpl(RootKey root, const std::string& subKey, std::uint32_t securityAccess,
                    int mode);

    RegistryKeyImpl(const RegistryKeyImpl&) = delete;
    RegistryKeyImpl& operator=(const RegistryKeyImpl&) = delete;

    RegistryStore& getKey() override;
    const std::string& getName() const override;

private:
    std::unique_ptr<RegistryStore> _key;  // owned: the open key
    RootKey _root;
    std::string _subKey;
    std::string _name;
};

}  // namespace windows::registry
