#pragma once

#include "windows/registry/RegistryException.h"

namespace windows::registry {

/// The registry store refused access.
class RegistryAccessDeniedException : public RegistryException {
public:
    using RegistryException::RegistryException;
};

}  // namespace windows::registry
