#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace windows::process {

/// A running process could not be opened.
class OpenProcessException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace windows::process
