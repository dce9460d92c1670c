/*
 * Serialises values by appending bytes to one string in the layout RawDatabaseReaderImpl reads.
 * Integers and doubles are written lowest byte first whatever the host's byte order, strings end
 * with a 0 byte, and byte blocks carry a length prefix.
 */
#include "util/database/RawDatabaseWriterImpl.h"

#include <cstring>

#include "exceptions/IllegalArgumentException.h"

namespace util::database {

RawDatabaseWriter::~RawDatabaseWriter() = default;

void RawDatabaseWriterImpl::clear() { _data.clear(); }

void RawDatabaseWriterImpl::writeString(std::string_view text) {
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) {
        // The 0 byte ends a string, so the rest would read back as the next
        // values and every later one would be shifted.
        throw exceptions::IllegalArgumentException(
            "Could not write a string that holds a 0 byte (at position " + std::to_string(zero) +
            " of " + std::to_string(text.size()) + " bytes): it would not read back as it was.");
    }
    _data.append(text);
    _data.push_back('\0');
}

void RawDatabaseWriterImpl::writeChar(char value) { _data.push_back(value); }

void RawDatabaseWriterImpl::writeInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Shifts instead of a memcpy keep the order independent of the host: -2 is 0xFFFFFFFE and is
    // written as FE FF FF FF.
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                           static_cast<char>(bits >> 16 & 0xFF),
                           static_cast<char>(bits >> 24 & 0xFF)};
    _data.append(bytes, sizeof bytes);
}

void RawDatabaseWriterImpl::writeDouble(double value) {
    std::uint64_t bits = 0;
    // The double's bits are copied into an integer and then written lowest byte first, so that
    // readDouble rebuilds the same value.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        _data.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
    }
}

void RawDatabaseWriterImpl::writeBytes(std::string_view bytes) {
    // The prefix goes through writeInt, so readBytes gets the length back with readInt before it
    // reads the bytes.
    writeInt(static_cast<std::int32_t>(bytes.size()));
    _data.append(bytes);
}

std::string RawDatabaseWriterImpl::getData() const { return _data; }

}  // namespace util::database
