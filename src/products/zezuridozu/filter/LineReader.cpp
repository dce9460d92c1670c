/*
 * Splits a byte stream into lines with one growing buffer, an offset where untaken bytes begin,
 * and a count of bytes past it known to hold no line feed, so each search covers only newly read
 * bytes.
 */
#include "products/zezuridozu/filter/LineReader.h"

namespace products::zezuridozu::filter {

LineReader::Result LineReader::readLine(std::string& line, std::size_t limit) {
    for (;;) {
        const std::size_t feed = _buffer.find('\n', _start + _scanned);
        // With limit 4, "abc\n" has its feed at 3 < 4 and comes back as a Line of 4 bytes;
        // "abcd\n" fails here and the next check gives TooLong with "abcd".
        if (feed != std::string::npos && feed - _start < limit) {
            return take(line, feed + 1 - _start, Result::Line);
        }
        if (_buffer.size() - _start >= limit) {
            return take(line, limit, Result::TooLong);
        }
        // Lines taken so far go only now, so that taking a line never moves
        // the rest of the buffer.
        _buffer.erase(0, _start);
        _start = 0;
        _scanned = _buffer.size();
        const std::size_t got = _stream.read(_chunk.data(), _chunk.size());
        _buffer.append(_chunk.data(), got);
        if (got == 0) {
            // An empty buffer here gives End with an empty line.
            return take(line, _buffer.size(), Result::End);
        }
    }
}

std::string_view LineReader::pending() const {
    return std::string_view(_buffer).substr(_start);
}

LineReader::Result LineReader::take(std::string& line, std::size_t length, Result result) {
    line.assign(_buffer, _start, length);
    _start += length;
    _scanned = 0;
    return result;
}

}  // namespace products::zezuridozu::filter
