/*
 * Writes request heads and replies byte by byte in little-endian order, and reads such numbers
 * back.
 */
#include "windows/window/channel/WireFormat.h"

#include "windows/window/WindowMessages.h"

namespace windows::window::channel {

// Bits above `width` bytes are dropped: 0x0102 with width 4 gives 02 01 00 00.
void appendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::uint64_t readLittleEndian(const char* bytes, std::size_t width) {
    std::uint64_t value = 0;
    // Starts at the last byte, so the first byte ends up least significant.
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i - 1]);
    }
    return value;
}

std::string encodeRequestHead(const RequestFrame& frame) {
    const bool copyData = frame.message == WM_COPYDATA;
    std::string bytes(REQUEST_MAGIC, sizeof REQUEST_MAGIC);
    // For example, cbData 100 gives 32 + 100 = 132, and any other message gives 20. The sum is
    // widened to 64 bits before it is written in 4 bytes.
    appendLittleEndian(
        bytes, copyData ? COPY_DATA_BODY_BYTES + std::uint64_t{frame.cbData} : PLAIN_BODY_BYTES, 4);
    appendLittleEndian(bytes, frame.message, 4);
    appendLittleEndian(bytes, frame.wParam, 8);
    // A negative lParam is written as its two's complement.
    appendLittleEndian(bytes, static_cast<std::uint64_t>(frame.lParam), 8);
    if (copyData) {
        appendLittleEndian(bytes, frame.dwData, 8);
        appendLittleEndian(bytes, frame.cbData, 4);
    }
    return bytes;
}

std::string encodeReply(ReplyStatus status, std::int64_t result) {
    std::string bytes;
    // Status in 4 bytes and result in 8 make the 12 REPLY_BYTES.
    appendLittleEndian(bytes, static_cast<std::uint32_t>(status), 4);
    appendLittleEndian(bytes, static_cast<std::uint64_t>(result), 8);
    return bytes;
}

}  // namespace windows::window::channel
