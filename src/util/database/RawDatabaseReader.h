#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace util::database {

/// Reads little-endian primitives from a byte buffer of its own:
///
///   string      the bytes, then one 0 byte
///   char        1 byte
///   int         4 bytes, two's complement (also used for unsigned counts)
///   double      8 bytes, IEEE 754 binary64
///   byte block  an int N, then N bytes
///
/// Nothing outside the buffer is ever read. A read that does not fit reports
/// an assertion and gives what the buffer still holds (zero for numbers) and
/// moves to the end, so a loop over hasMoreData always ends.
class RawDatabaseReader {
public:
    virtual ~RawDatabaseReader();

    /// Moves the read position back to the start.
    virtual void reset() = 0;

    /// Bytes up to the next 0 byte, moving past it; at a missing 0 byte the
    /// rest of the buffer.
    virtual std::string readString() = 0;

    /// As readString, but the bytes stay in the buffer: the view is valid
    /// until the next setData or takeData.
    virtual std::string_view readStringView() = 0;

    /// One byte. Asserts "_pos + elementSize <= _data.end()" past the end.
    virtual char readChar() = 0;

    /// Four bytes. Asserts "_pos + elementSize <= _data.end()" past the end.
    virtual std::int32_t readInt() = 0;

    /// Eight bytes. Asserts "_pos + elementSize <= _data.end()" past the end.
    virtual double readDouble() = 0;

    /// A byte block. Asserts "size < _data.size()", "_pos + size <= _data.end()"
    /// and "stream.size() == size" for a length the buffer cannot hold, and then
    /// gives the bytes that are there.
    virtual std::string readBytes() = 0;

    /// Copies the bytes in and starts reading at their beginning.
    virtual void setData(std::string_view bytes) = 0;

    /// As setData, but takes the bytes over instead of copying them, which
    /// spares a large file a second copy; an empty string frees the buffer.
    virtual void takeData(std::string bytes) = 0;

    /// True while the read position is before the end.
    virtual bool hasMoreData() const = 0;

    /// True once a read since the last setData did not fit the buffer.
    virtual bool hasFailed() const = 0;
};

}  // namespace util::database
