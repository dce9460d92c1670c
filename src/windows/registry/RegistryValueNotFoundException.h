#pragma once

#include "windows/registry/RegistryException.h"

namespace windows::registry {

/// A registry value does not exist.
class RegistryValueNotFoundException : public RegistryException {
public:
    using RegistryException::RegistryException;
};

}  // namespace windows::registry
