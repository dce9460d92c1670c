#pragma once

#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// The Run key as the desktop session's autostart folder
/// ($XDG_CONFIG_HOME/autostart): each value is the desktop entry
/// "<value name>.desktop", whose Exec line holds the value's text, so a value
/// written here starts its command with the next session. Entries the session
/// would not start (Hidden, or switched off) count as absent. Only string
/// values can be stored; a value name that is not a plain file name is
/// refused with EINVAL, so nothing is written outside the folder.
class AutostartRegistryStore : public RegistryStore {
public:
    static constexpr const char* ENTRY_SUFFIX = ".desktop";

    AutostartRegistryStore(std::string folder, std::uint32_t securityAccess);

protected:
    StoreResult loadValues(std::vector<RegistryValue>& values) override;
    StoreResult loadSubKeyNames(std::vector<std::string>& names) override;
    StoreResult doWriteValue(const RegistryValue& value) override;
    StoreResult doRemoveValue(const std::string& name) override;

private:
    std::string _folder;
};

}  // namespace windows::registry
