#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace windows::info {

/// The operating system version could not be read.
class CouldNotGetWindowsVersion : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace windows::info
