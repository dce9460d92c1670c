#pragma once

#include "windows/registry/RegistryException.h"

namespace windows::registry {

/// Environment references in a registry value could not be expanded.
class RegistryExpandException : public RegistryException {
public:
    using RegistryException::RegistryException;
};

}  // namespace windows::registry
