#pragma once

#include <string>

namespace util {

/// A byte transform that keeps its position between calls.
class Encoder {
public:
    virtual ~Encoder();

    /// The encoded bytes; the encode position moves on by the input's length.
    virtual std::string encode(const std::string& bytes) = 0;

    /// Moves every position back to the start.
    virtual void reset() = 0;
};

}  // namespace util
