#pragma once

#include <cstdint>

namespace products::zezuridozu::gui {

/// The classification request as the interceptor sends it.
///
/// The buffer at lpData is one byte block: a 32-bit little-endian length N,
/// then the N bytes of the message exactly as received; bytes after 4 + N
/// are ignored.
struct CopyDataStruct {
    std::uintptr_t dwData = 0;     ///< request kind; 0 = classify a message
    std::uint32_t cbData = 0;      ///< number of bytes at lpData
    const void* lpData = nullptr;  ///< the request buffer, borrowed
};

}  // namespace products::zezuridozu::gui
