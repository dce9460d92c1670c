#pragma once

#include "windows/registry/RegistryException.h"

namespace windows::registry {

/// A registry value has another type than the one asked for.
class RegistryUnexpectedTypeException : public RegistryException {
public:
    using RegistryException::RegistryException;
};

}  // namespace windows::registry
