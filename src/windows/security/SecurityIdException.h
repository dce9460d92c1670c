#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace windows::security {

/// A security identity could not be built.
class SecurityIdException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace windows::security
