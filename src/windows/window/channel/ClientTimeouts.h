#pragma once

#include <chrono>

namespace windows::window::channel {

/// How long a client waits.
struct ClientTimeouts {
    /// For connecting and for sending the request, each.
    std::chrono::milliseconds transfer{5000};
    /// For the reply once the request is sent. A classification may wait for
    /// the user to answer the training dialog, so callers allow minutes here.
    std::chrono::milliseconds reply{600000};
};

}  // namespace windows::window::channel
