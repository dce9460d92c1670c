#pragma once

#include "exceptions/CodeLocation.h"
#include "exceptions/Exception.h"

namespace windows::window {

/// Reports a caught exception to the user, asking them to mail the text.
class ExceptionReporter {
public:
    virtual void reportException(const exceptions::Exception& exception,
                                 const exceptions::CodeLocation& location) = 0;

protected:
    ~ExceptionReporter() = default;
};

}  // namespace windows::window
