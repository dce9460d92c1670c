#include "windows/registry/AutostartEntryImpl.h"

#include "windows/file/ProcessPaths.h"
#include "windows/registry/RegistryKeyImpl.h"
#include "windows/registry/RegistryReaderImpl.h"
#include "windows/registry/RegistryValueExists.h"
#include "windows/registry/RegistryValueNotFoundException.h"
#include "windows/registry/RegistryWriterImpl.h"

namespace windows::registry {

AutostartEntryImpl::AutostartEntryImpl(std::string valueName, const std::string& arguments)
    : _valueName(std::move(valueName)),
      _command("\"" + windows::file::getModuleFileName() + "\"" +
               (arguments.empty() ? "" : " " + arguments)) {}

bool AutostartEntryImpl::isEnabled() {
    RegistryKeyImpl key(_root, _keyPath, KEY_READ, OPEN_EXISTING_KEY);
    try {
        return RegistryReaderImpl(key).readString(_valueName) == _command;
    } catch (const RegistryValueNotFoundException&) {
        return false;
    }
}

void AutostartEntryImpl::enable() {
    if (!isEnabled()) {
        RegistryKeyImpl key(_root, _keyPath, KEY_WRITE, CREATE_KEY);
        RegistryWriterImpl(key).writeString(_valueName, _command);
    }
}

void AutostartEntryImpl::disable() {
    if (registryValueExists(_root, _keyPath, _valueName)) {
        RegistryKeyImpl key(_root, _keyPath, KEY_WRITE, OPEN_EXISTING_KEY);
        try {
            RegistryWriterImpl(key).deleteValue(_valueName);
        } catch (const RegistryValueNotFoundException&) {
            // Gone meanwhile: what disabling wanted.
        }
    }
}

}  // namespace windows::registry
