/*
 * Creates the runtime folder inside the sandbox and points XDG_RUNTIME_DIR at it, so listeners put
 * their sockets only under that folder.
 */
#include "support/PrivateRuntimeFolder.h"

#include <sys/stat.h>

#include "windows/window/channel/RuntimeFolder.h"

namespace tests::support {

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    ::mkdir(runtime().c_str(), 0700);
    _sandbox.set("XDG_RUNTIME_DIR", runtime());
}

std::string PrivateRuntimeFolder::programFolder() const {
    return runtime() + "/" + windows::window::channel::RuntimeFolder::PROGRAM_FOLDER;
}

}  // namespace tests::support
