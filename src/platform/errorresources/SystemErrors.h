#pragma once

#include <string>

#include "platform/errorresources/ErrorMapper.h"

namespace platform::errorresources {

/// Turns an operating-system error code (errno) into the text that ends every
/// platform exception message.
class SystemErrors {
public:
    /// "System error message: " and the system's text for the code, ended by a
    /// line break; for a code the system has no text for, the fallback mapper's
    /// text, else "The string representation of the error code [N] was not
    /// found.". Never throws.
    static std::string map(int errorCode, const ErrorMapper* fallbackErrors = nullptr) noexcept;
};

}  // namespace platform::errorresources
