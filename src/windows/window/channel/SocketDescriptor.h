#pragma once

namespace windows::window::channel {

/// Owns one socket (or other file) descriptor and closes it when it ends.
class SocketDescriptor {
public:
    /// Takes ownership of `descriptor`; -1 holds nothing.
    explicit SocketDescriptor(int descriptor) : _descriptor(descriptor) {}
    ~SocketDescriptor();

    SocketDescriptor(const SocketDescriptor&) = delete;
    SocketDescriptor& operator=(const SocketDescriptor&) = delete;

    /// The descriptor, still owned here; -1 when none.
    int get() const { return _descriptor; }

    /// Gives the descriptor up to the caller, who closes it from then on.
    int release() {
        const int descriptor = _descriptor;
        _descriptor = -1;
        return descriptor;
    }

private:
    int _descriptor;  // owned
};

}  // namespace windows::window::channel
