#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util::database {

/// Appends little-endian primitives to a growing byte buffer; the layout is
/// the one RawDatabaseReader documents.
class RawDatabaseWriter {
public:
    virtual ~RawDatabaseWriter();

    /// Empties the buffer.
    virtual void clear() = 0;

    /// The bytes and a 0 byte. Throws exceptions::IllegalArgumentException,
    /// writing nothing, for a text that holds a 0 byte of its own.
    virtual void writeString(std::string_view text) = 0;

    virtual void writeChar(char value) = 0;
    virtual void writeInt(std::int32_t value) = 0;
    virtual void writeDouble(double value) = 0;

    /// The length as an int, then the bytes.
    virtual void writeBytes(std::string_view bytes) = 0;

    /// A copy of the buffer.
    virtual std::string getData() const = 0;
};

}  // namespace util::database
