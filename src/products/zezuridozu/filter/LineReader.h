#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "products/zezuridozu/filter/ByteStream.h"

namespace products::zezuridozu::filter {

/// Reads a ByteStream line by line, keeping whatever came after the last line
/// for the next call.
class LineReader {
public:
    enum class Result {
        Line,     ///< a whole line, with its line feed
        TooLong,  ///< `limit` bytes and no line feed yet; the rest follows on the next call
        End,      ///< the stream ended; what came after the last line feed, perhaps nothing
    };

    explicit LineReader(ByteStream& stream) : _stream(stream) {}

    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    /// Replaces `line` with the next line (at most `limit` bytes). Throws
    /// StreamException when the stream breaks.
    Result readLine(std::string& line, std::size_t limit);

    /// Bytes that arrived after the lines read so far.
    std::string_view pending() const;

private:
    /// The largest single read: a few lines of mail at a time.
    static constexpr std::size_t CHUNK_BYTES = 64 * 1024;

    /// Gives the `length` bytes at _start as `line` and `result`.
    Result take(std::string& line, std::size_t length, Result result);

    ByteStream& _stream;  // borrowed
    std::string _buffer;
    std::size_t _start = 0;    // where the bytes not yet taken begin in _buffer
    std::size_t _scanned = 0;  // bytes after _start known to hold no line feed
    std::array<char, CHUNK_BYTES> _chunk{};
};

}  // namespace products::zezuridozu::filter
