#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace exceptions {

/// A configuration value that is not a number or boolean of the expected form.
class NumberFormatException : public WithMessage<Exception> {
public:
    using WithMessage<Exception>::WithMessage;
};

}  // namespace exceptions
