#pragma once

#include <cstddef>
#include <string_view>

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace products::zezuridozu::filter {

/// A connection broke, timed out or could not be made; the message says
/// which and why.
class StreamException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

/// The bytes of one connection, both ways, used by one thread at a time.
class ByteStream {
public:
    virtual ~ByteStream();

    /// Up to `size` bytes into `buffer`, waiting for at least one; 0 when the
    /// peer has ended the stream. Throws StreamException when it breaks or
    /// times out.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;

    /// All of `bytes`. Throws StreamException when the stream breaks or times out.
    virtual void write(std::string_view bytes) = 0;
};

}  // namespace products::zezuridozu::filter
