#pragma once

#include "exceptions/RuntimeException.h"
#include "exceptions/WithMessage.h"

namespace exceptions {

/// An argument that the receiving operation cannot work with.
class IllegalArgumentException : public WithMessage<RuntimeException> {
public:
    using WithMessage::WithMessage;
};

}  // namespace exceptions
