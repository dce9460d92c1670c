#pragma once

#include <string>

#include "exceptions/Exception.h"

namespace util::config {

/// Abstract base of configuration failures. Besides the full message (reason
/// and the whole configuration text) each one has a short text: the reason
/// and where in the file it happened.
class ConfigException : public exceptions::Exception {
public:
    /// A copy of the short text.
    virtual std::string getShortMessage() const = 0;
};

}  // namespace util::config
