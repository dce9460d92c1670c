#include "products/zezuridozu/filter/LineReader.h"

namespace products::zezuridozu::filter {

LineReader::Result LineReader::readLine(std::string& line, std::size_t limit) {
    for (;;) {
        const std::size_t feed = _buffer.find('\n', _scanned);
        if (feed != std::string::npos && feed < limit) {
            line.assign(_buffer, 0, feed + 1);
            _buffer.erase(0, feed + 1);
            _scanned = 0;
            return Result::Line;
        }
        if (_buffer.size() >= limit) {
            line.assign(_buffer, 0, limit);
            _buffer.erase(0, limit);
            _scanned = 0;
            return Result::TooLong;
        }
        _scanned = _buffer.size();
        const std::size_t got = _stream.read(_chunk.data(), _chunk.size());
        _buffer.append(_chunk.data(), got);
        if (got == 0) {
            line = std::move(_buffer);
            _buffer.clear();
            _scanned = 0;
            return Result::End;
        }
    }
}

}  // namespace products::zezuridozu::filter
