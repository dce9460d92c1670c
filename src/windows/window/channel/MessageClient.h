#pragma once

#include <cstdint>
#include <string>

#include "windows/window/channel/ClientReply.h"

namespace windows::window::channel {

/// Sends one window message to a window of the running program, addressed by
/// its socket name in the RuntimeFolder, and waits for the result. Nothing is
/// thrown: every way a request can end is a ClientReply. Safe to use from any
/// thread; SIGPIPE is never raised.
class MessageClient {
public:
    virtual ~MessageClient();

    /// Sends `message` (WM_USER or above) with its two parameters.
    virtual ClientReply sendMessage(const std::string& windowName, std::uint32_t message,
                                    std::uint64_t wParam, std::int64_t lParam) = 0;

    /// Sends WM_COPYDATA with `dwData` and the `cbData` bytes at `data`. A
    /// block above MAX_COPY_DATA_BYTES is not sent and gets NoVerdict.
    virtual ClientReply sendCopyData(const std::string& windowName, std::uint64_t wParam,
                                     std::uint64_t dwData, const void* data,
                                     std::uint32_t cbData) = 0;
};

}  // namespace windows::window::channel
