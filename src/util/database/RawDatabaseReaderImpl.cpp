/*
 * Reads little-endian values from a byte string it owns, with one read position, _pos, that every
 * read advances. Numeric reads go through fits, which on a short buffer reports an assertion,
 * jumps to the end and sets _failed, so a caller can loop on hasMoreData and then check hasFailed.
 * setData and takeData restart at 0 and clear the failure, while reset only rewinds.
 */
#include "util/database/RawDatabaseReaderImpl.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // The check subtracts from the remaining size instead of adding to _pos, and it cannot wrap
    // because _pos never passes _data.size().
    if (elementSize <= _data.size() - _pos) {
        return true;
    }
    exceptions::assertionFailed("_pos + elementSize <= _data.end()", __FILE__, __LINE__);
    // Jumping to the end makes hasMoreData false, so a read loop stops after the first short read.
    _pos = _data.size();
    _failed = true;
    return false;
}

std::string RawDatabaseReaderImpl::readString() { return std::string(readStringView()); }

namespace {

/// The first 0 byte of the `left` bytes at `start`, or null. Most strings are
/// tokens shorter than 16 bytes, whose end one compare of 16 bytes finds
/// without a library call.
const char* findTerminator(const char* start, std::size_t left) {
#if defined(__SSE2__)
    constexpr std::size_t BLOCK = 16;
    if (left >= BLOCK) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
        const auto zeros = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
        if (zeros != 0) {
            // The lowest set mask bit marks the first zero byte: a mask of 0b1000 puts the
            // terminator at start + 3.
            return start + std::countr_zero(zeros);
        }
        // With no zero in the first 16 bytes, the search goes on with memchr after that block.
        return static_cast<const char*>(std::memchr(start + BLOCK, '\0', left - BLOCK));
    }
#endif
    return static_cast<const char*>(std::memchr(start, '\0', left));
}

}  // namespace

std::string_view RawDatabaseReaderImpl::readStringView() {
    const char* start = _data.data() + _pos;
    const std::size_t left = _data.size() - _pos;
    const char* terminator = findTerminator(start, left);
    if (terminator == nullptr) {
        // No terminator left: the rest of the data is the string.
        _pos = _data.size();
        return std::string_view(start, left);
    }
    const auto length = static_cast<std::size_t>(terminator - start);
    // This also skips the terminator: for "ab\0" at position 0, length is 2 and _pos becomes 3.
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
    // Byte 7 is shifted in first, so byte 0 ends up lowest, which matches the little-endian order
    // writeDouble produces.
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
    // A length of at least the whole buffer cannot be genuine, since the 4 length bytes are
    // themselves inside it. This marks the read as failed but still copies whatever bytes are
    // there.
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
