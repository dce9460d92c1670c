#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace util {

/// A byte string that cannot be converted to a wide string.
class StringHelperException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace util
