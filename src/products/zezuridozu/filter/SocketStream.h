#pragma once

#include "products/zezuridozu/filter/ByteStream.h"

namespace products::zezuridozu::filter {

/// ByteStream over a connected socket descriptor, which stays the caller's.
/// Never raises SIGPIPE.
class SocketStream : public ByteStream {
public:
    explicit SocketStream(int socket) : _socket(socket) {}

    SocketStream(const SocketStream&) = delete;
    SocketStream& operator=(const SocketStream&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;
    void write(std::string_view bytes) override;

private:
    int _socket;  // borrowed
};

}  // namespace products::zezuridozu::filter
