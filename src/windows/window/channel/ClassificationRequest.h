#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/window/channel/WireFormat.h"

namespace windows::window::channel {

/// dwData of a classification request; the window refuses any other.
inline constexpr std::uint64_t CLASSIFY_REQUEST = 0;

/// The largest message the window takes: its block is the message after a
/// 32-bit length.
inline constexpr std::size_t MAX_CLASSIFIED_MESSAGE_BYTES =
    MAX_COPY_DATA_BYTES - sizeof(std::uint32_t);

/// The WM_COPYDATA block of a classification request to the main window:
/// the message's length as 32 bits, little-endian, then its bytes. Every
/// mail client (the pipe client, the POP3 proxy) builds it here, so the
/// window sees one format. The caller keeps the message within
/// MAX_CLASSIFIED_MESSAGE_BYTES.
std::string classificationBlock(std::string_view message);

}  // namespace windows::window::channel
