#pragma once

#include <chrono>
#include <string>

namespace windows::window {

/// Makes one window reachable for other processes (and other threads): a Unix
/// domain socket in the RuntimeFolder, named after the window, on which each
/// connection carries one request frame and gets one reply
/// (docs/window-messages.md). Requests are dispatched to the window procedure
/// on the user-interface thread's main loop, also inside nested modal loops.
///
/// A connection is dropped without a reply, on its own and without effect on
/// any other, when its peer runs as another user, when its frame is refused,
/// cut off or empty, or when no byte of it arrives for the idle timeout. A
/// procedure that throws gets its report and the client gets no verdict.
class WindowListener {
public:
    /// How long a connection may stay silent before its frame is complete.
    static constexpr std::chrono::milliseconds DEFAULT_IDLE_TIMEOUT{10000};

    virtual ~WindowListener();

    /// The path of the socket.
    virtual const std::string& socketPath() const = 0;
};

}  // namespace windows::window
