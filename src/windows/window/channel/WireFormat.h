#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace windows::window::channel {

// The frames that carry one window message from another process to a window
// of the program and its result back; docs/window-messages.md draws them.
// Every number is little-endian.

/// The first four bytes of every request.
inline constexpr char REQUEST_MAGIC[4] = {'Z', 'W', 'M', '1'};

/// Magic, body length, message, wParam and lParam.
inline constexpr std::size_t FIXED_HEADER_BYTES = 28;
/// dwData and cbData, which follow the fixed header of a WM_COPYDATA request.
inline constexpr std::size_t COPY_DATA_HEADER_BYTES = 12;
/// The body length of every request but WM_COPYDATA: message, wParam, lParam.
inline constexpr std::uint32_t PLAIN_BODY_BYTES = 20;
/// The body length of a WM_COPYDATA request without its data.
inline constexpr std::uint32_t COPY_DATA_BODY_BYTES = PLAIN_BODY_BYTES + COPY_DATA_HEADER_BYTES;

/// Largest cbData a window accepts: a message larger than 64 MiB is not mail
/// anyone wants classified, and the window holds the whole block in memory.
inline constexpr std::uint32_t MAX_COPY_DATA_BYTES = 64u << 20;

/// A reply: the status and the window procedure's result.
inline constexpr std::size_t REPLY_BYTES = 12;

/// What a reply says.
enum class ReplyStatus : std::uint32_t {
    Answered = 0,   ///< the result is the window procedure's
    NoVerdict = 1,  ///< the request could not be handled; the result means nothing
};

/// One decoded request.
struct RequestFrame {
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;     ///< for WM_COPYDATA carried but not used
    std::uint64_t dwData = 0;    ///< WM_COPYDATA only
    std::uint32_t cbData = 0;    ///< WM_COPYDATA only: number of bytes at data
    const char* data = nullptr;  ///< WM_COPYDATA only; borrowed
};

/// Appends the low `width` bytes of `value`, least significant first.
void appendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t width);

/// The number stored in the `width` bytes at `bytes`, least significant first.
std::uint64_t readLittleEndian(const char* bytes, std::size_t width);

/// A request up to its data: the fixed header and, for WM_COPYDATA, dwData and
/// cbData. The cbData bytes of the data follow it on the wire.
std::string encodeRequestHead(const RequestFrame& frame);

/// A whole reply.
std::string encodeReply(ReplyStatus status, std::int64_t result);

}  // namespace windows::window::channel
