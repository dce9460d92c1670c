#pragma once

#include <string>

#include "windows/registry/AutostartEntry.h"
#include "windows/registry/RegistryConstants.h"

namespace windows::registry {

/// AutostartEntry as a value of the Run key under HKEY_LOCAL_MACHINE, which
/// our registry keeps as the session's autostart folder.
class AutostartEntryImpl : public AutostartEntry {
public:
    /// The command is the running executable's full path in double quotes,
    /// and, when `arguments` is not empty, a blank and `arguments`.
    /// Throws windows::file::CouldNotGetModuleFileNameException when the
    /// executable's path cannot be read.
    AutostartEntryImpl(std::string valueName, const std::string& arguments);

    void enable() override;
    void disable() override;
    bool isEnabled() override;

    /// The command stored when enabled.
    const std::string& getCommand() const { return _command; }

private:
    RootKey _root = HKEY_LOCAL_MACHINE;
    std::string _keyPath = RUN_KEY_PATH;
    std::string _valueName;
    std::string _command;
};

}  // namespace windows::registry
