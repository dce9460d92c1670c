#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "windows/registry/RegistryConstants.h"
#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// Opens (with `create` also creates) a key of our registry store. Keys live
/// as folders under $XDG_CONFIG_HOME/zorbel-spam/registry/<root name>, each
/// with its values in one file; the Run key (RUN_KEY_PATH under
/// HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER) is the desktop session's autostart
/// folder instead. A path part that is empty, "." or ".." or holds "/" fails
/// with EINVAL. Gives null and the failure in `result` when the key cannot be
/// reached; a missing key opened without `create` is notFound.
std::unique_ptr<RegistryStore> openRegistryStore(RootKey root, const std::string& subKey,
                                                 std::uint32_t securityAccess, bool create,
                                                 StoreResult& result);

/// True when `name` can serve as one file name inside a folder: not empty,
/// not "." or "..", and without "/" or a zero byte.
bool isPlainFileName(const std::string& name);

}  // namespace windows::registry
