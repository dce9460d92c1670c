/*
 * Keeps one registry value whose data is the program's start command. isEnabled compares the
 * stored data with that command. enable writes it only when the comparison fails, and disable
 * deletes it only when it exists.
 */
#include "windows/registry/AutostartEntryImpl.h"

#include "windows/file/ProcessPaths.h"
#include "windows/registry/RegistryKeyImpl.h"
#include "windows/registry/RegistryReaderImpl.h"
#include "windows/registry/RegistryValueExists.h"
#include "windows/registry/RegistryValueNotFoundException.h"
#include "windows/registry/RegistryWriterImpl.h"

namespace windows::registry {

namespace {

/// The executable in double quotes, then the arguments after a blank.
std::string commandOf(const std::string& arguments) {
    // For arguments "-x", the command is the module path in double quotes, a blank, and -x; empty
    // arguments leave just the quoted path.
    std::string command = "\"";
    command += windows::file::getModuleFileName();
    command += '"';
    if (!arguments.empty()) {
        command += ' ';
        command += arguments;
    }
    return command;
}

}  // namespace

AutostartEntryImpl::AutostartEntryImpl(std::string valueName, const std::string& arguments)
    : _valueName(std::move(valueName)), _command(commandOf(arguments)) {}

bool AutostartEntryImpl::isEnabled() {
    RegistryKeyImpl key(_root, _keyPath, KEY_READ, OPEN_EXISTING_KEY);
    try {
        // Only a missing value counts as disabled; any other read failure propagates.
        return RegistryReaderImpl(key).readString(_valueName) == _command;
    } catch (const RegistryValueNotFoundException&) {
        return false;
    }
}

void AutostartEntryImpl::enable() {
    // A value holding a different command also fails the comparison, so it is overwritten.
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
