/*
 * Closes the owned descriptor at destruction, unless it was released or is negative.
 */
#include "windows/window/channel/SocketDescriptor.h"

#include <unistd.h>

namespace windows::window::channel {

SocketDescriptor::~SocketDescriptor() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

}  // namespace windows::window::channel
