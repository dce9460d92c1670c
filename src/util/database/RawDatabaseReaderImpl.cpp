#include "util/database/RawDatabaseReaderImpl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "exceptions/Assertion.h"

namespace util::database {

RawDatabaseReader::~RawDatabaseReader() = default;

void RawDatabaseReaderImpl::reset() { _pos = 0; }

void RawDatabaseReaderImpl::setData(std::string_view bytes) {
    _data.assign(bytes.data(), bytes.size());
    _pos = 0;
    _failed = false;
}

void RawDatabaseReaderImpl::takeData(std::string bytes) {
    _data = std::move(bytes);
    _pos = 0;
    _failed = false;
}

bool RawDatabaseReaderImpl::hasMoreData() const { return _pos < _data.size(); }

bool RawDatabaseReaderImpl::hasFailed() const { return _failed; }

bool RawDatabaseReaderImpl::fits(std::size_t elementSize) {
    if (elementSize <= _data.size() - _pos) {
        return true;
    }
    exceptions::assertionFailed("_pos + elementSize <= _data.end()", __FILE__, __LINE__);
    _pos = _data.size();
    _failed = true;
    return false;
}

std::string RawDatabaseReaderImpl::readString() { return std::string(readStringView()); }

std::string_view RawDatabaseReaderImpl::readStringView() {
    const char* start = _data.data() + _pos;
    const std::size_t left = _data.size() - _pos;
    const void* terminator = std::memchr(start, '\0', left);
    if (terminator == nullptr) {
        // No terminator left: the rest of the data is the string.
        _pos = _data.size();
        return std::string_view(start, left);
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(terminator) - start);
    _pos += length + 1;
    return std::string_view(start, length);
}

char RawDatabaseReaderImpl::readChar() {
    if (!fits(1)) {
        return 0;
    }
    return _data[_pos++];
}

std::int32_t RawDatabaseReaderImpl::readInt() {
    if (!fits(4)) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(_data.data() + _pos);
    _pos += 4;
    const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

double RawDatabaseReaderImpl::readDouble() {
    if (!fits(8)) {
        return 0.0;
    }
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = bits << 8 | static_cast<unsigned char>(_data[_pos + static_cast<std::size_t>(i)]);
    }
    _pos += 8;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string RawDatabaseReaderImpl::readBytes() {
    const auto size = static_cast<std::uint32_t>(readInt());
    if (_data.empty() || size >= _data.size()) {
        exceptions::assertionFailed("size < _data.size()", __FILE__, __LINE__);
        _failed = true;
    }
    if (size > _data.size() - _pos) {
        exceptions::assertionFailed("_pos + size <= _data.end()", __FILE__, __LINE__);
        _failed = true;
    }
    const std::size_t available = std::min<std::size_t>(size, _data.size() - _pos);
    std::string stream = _data.substr(_pos, available);
    _pos += available;
    if (stream.size() != size) {
        exceptions::assertionFailed("stream.size() == size", __FILE__, __LINE__);
        _failed = true;
    }
    return stream;
}

}  // namespace util::database
