#pragma once

#include "windows/registry/RegistryException.h"

namespace windows::registry {

/// A registry key does not exist.
class RegistryKeyNotFoundException : public RegistryException {
public:
    using RegistryException::RegistryException;
};

}  // namespace windows::registry
