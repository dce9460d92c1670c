#pragma once

#include "windows/security/FilePermission.h"

namespace windows::security {

/// FilePermission on stat and chmod; holds no state.
class FilePermissionImpl : public FilePermission {
public:
    void grantAccess(const std::string& fileName, SecurityId identity,
                     std::uint32_t accessMask) override;
    std::uint32_t getAccessMask(const std::string& fileName, SecurityId identity) override;
};

}  // namespace windows::security
