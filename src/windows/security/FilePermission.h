#pragma once

#include <cstdint>
#include <string>

#include "windows/security/SecurityId.h"

namespace windows::security {

/// The rights a file gives, on its permission bits.
class FilePermission {
public:
    virtual ~FilePermission();

    /// Adds the rights of `accessMask` for `identity` to the file and keeps
    /// every other right it gives: GENERIC_ALL and GENERIC_WRITE add writing,
    /// GENERIC_ALL and GENERIC_READ add reading. A file that already gives
    /// them is left untouched. Throws FilePermissionException when the file's
    /// rights cannot be read or changed.
    virtual void grantAccess(const std::string& fileName, SecurityId identity,
                             std::uint32_t accessMask) = 0;

    /// FULL_ACCESS when the file lets `identity` read and write (for
    /// Everyone: owner, group and others), GENERIC_READ or GENERIC_WRITE when
    /// it gives only that, and 0 when it gives neither. Throws
    /// FilePermissionException when the file's rights cannot be read.
    virtual std::uint32_t getAccessMask(const std::string& fileName, SecurityId identity) = 0;
};

}  // namespace windows::security
