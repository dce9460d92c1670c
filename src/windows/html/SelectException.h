#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace windows::html {

/// A select element of a page could not be read or changed.
class SelectException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace windows::html
