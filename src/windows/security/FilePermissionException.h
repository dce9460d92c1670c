#pragma once

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace windows::security {

/// A file's access rights could not be read or changed.
class FilePermissionException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

}  // namespace windows::security
