#pragma once

#include "exceptions/WithMessage.h"
#include "io/IOException.h"

namespace io::file {

/// A file that could not be written.
class CouldNotSaveFileException : public exceptions::WithMessage<io::IOException> {
public:
    using exceptions::WithMessage<io::IOException>::WithMessage;
};

}  // namespace io::file
