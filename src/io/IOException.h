#pragma once

#include "exceptions/Exception.h"

namespace io {

/// Abstract base of every failure to read or write a file.
class IOException : public exceptions::Exception {};

}  // namespace io
