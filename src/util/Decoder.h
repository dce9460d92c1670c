#pragma once

#include <string>

namespace util {

/// The inverse byte transform of an Encoder, with a position of its own.
class Decoder {
public:
    virtual ~Decoder();

    /// The decoded bytes; the decode position moves on by the input's length.
    virtual std::string decode(const std::string& bytes) = 0;
};

}  // namespace util
