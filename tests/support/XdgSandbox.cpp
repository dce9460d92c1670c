/*
 * Creates the home and XDG folders in a temporary folder, points the environment at them, and puts
 * back every variable it changed when it ends.
 */
#include "support/XdgSandbox.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tests::support {

XdgSandbox::XdgSandbox() {
    for (const std::string& folder : {home(), configHome(), dataHome(), dataDirs()}) {
        ::mkdir(folder.c_str(), 0700);
    }
    set("HOME", home());
    set("XDG_CONFIG_HOME", configHome());
    set("XDG_DATA_HOME", dataHome());
    set("XDG_DATA_DIRS", dataDirs());
}

XdgSandbox::~XdgSandbox() {
    // A variable that was unset before is unset again rather than set to empty.
    for (const auto& [name, value] : _previous) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

void XdgSandbox::set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first change records the old value, so repeated sets still restore what was there
    // before the sandbox.
    if (_previous.find(name) == _previous.end()) {
        const char* old = std::getenv(name.c_str());
        _previous[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

}  // namespace tests::support
