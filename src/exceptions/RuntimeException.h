#pragma once

#include "exceptions/Exception.h"

namespace exceptions {

/// Abstract base of failures caused by wrong use rather than by the platform.
class RuntimeException : public Exception {};

}  // namespace exceptions
