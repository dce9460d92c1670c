/*
 * Answers a one-off existence question by opening the key for reading and asking a reader; both
 * are dropped when the call returns.
 */
#include "windows/registry/RegistryValueExists.h"

#include "windows/registry/RegistryKeyImpl.h"
#include "windows/registry/RegistryKeyNotFoundException.h"
#include "windows/registry/RegistryReaderImpl.h"

namespace windows::registry {

bool registryValueExists(RootKey root, const std::string& subKey, const std::string& valueName) {
    try {
        RegistryKeyImpl key(root, subKey, KEY_READ, OPEN_EXISTING_KEY);
        return RegistryReaderImpl(key).valueExists(valueName);
    } catch (const RegistryKeyNotFoundException&) {
        return false;
    }
}

}  // namespace windows::registry
