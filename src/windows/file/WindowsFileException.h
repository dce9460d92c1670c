#pragma once

#include "exceptions/WithMessage.h"
#include "io/IOException.h"

namespace windows::file {

/// Base of the file-system failures of the platform layer that count as I/O failures.
class WindowsFileException : public exceptions::WithMessage<io::IOException> {
public:
    using exceptions::WithMessage<io::IOException>::WithMessage;
};

}  // namespace windows::file
