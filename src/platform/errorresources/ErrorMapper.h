#pragma once

#include <string>

namespace platform::errorresources {

/// A second source of error texts, asked when the system has none for a code.
class ErrorMapper {
public:
    virtual ~ErrorMapper();

    /// True and the text when the code is known; false otherwise.
    virtual bool lookup(int errorCode, std::string& text) const = 0;
};

}  // namespace platform::errorresources
