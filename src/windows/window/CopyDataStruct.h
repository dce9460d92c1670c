#pragma once

#include <cstdint>

namespace windows::window {

/// The block that `WM_COPYDATA` (74) carries in its `lParam`: a request kind
/// and a borrowed byte buffer.
///
/// A classification request's buffer is one byte block: a 32-bit
/// little-endian length N, then the N bytes of the message exactly as
/// received; bytes after 4 + N are ignored.
struct CopyDataStruct {
    std::uintptr_t dwData = 0;     ///< request kind; 0 = classify a message
    std::uint32_t cbData = 0;      ///< number of bytes at lpData
    const void* lpData = nullptr;  ///< the request buffer, borrowed
};

}  // namespace windows::window
