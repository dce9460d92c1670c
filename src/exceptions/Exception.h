#pragma once

#include <string>

namespace exceptions {

/// Root of every failure the program raises. Thrown by value, caught by
/// reference; a concrete exception carries exactly one finished message text.
class Exception {
public:
    virtual ~Exception() = default;

    /// The finished, human-readable message.
    virtual const std::string& getMessage() const = 0;
};

}  // namespace exceptions
