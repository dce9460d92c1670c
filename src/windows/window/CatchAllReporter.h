#pragma once

#include "exceptions/CodeLocation.h"

namespace windows::window {

/// Reports a failure caught without a known exception object.
class CatchAllReporter {
public:
    virtual void reportCatchAll(const exceptions::CodeLocation& location) = 0;

protected:
    ~CatchAllReporter() = default;
};

}  // namespace windows::window
