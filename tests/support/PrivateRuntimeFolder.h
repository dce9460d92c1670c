#pragma once

#include <string>

#include "support/XdgSandbox.h"

namespace tests::support {

/// An XdgSandbox whose XDG_RUNTIME_DIR is a fresh folder of mode 0700, so
/// that windows listen there and nowhere else.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();

    XdgSandbox& sandbox() { return _sandbox; }

    /// $XDG_RUNTIME_DIR.
    std::string runtime() const { return _sandbox.folder().file("runtime"); }

    /// The program's folder inside it, where the sockets are.
    std::string programFolder() const;

private:
    XdgSandbox _sandbox;
};

}  // namespace tests::support
