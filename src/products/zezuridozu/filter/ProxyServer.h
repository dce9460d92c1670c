#pragma once

#include <cstdint>

namespace products::zezuridozu::filter {

/// The POP3 proxy on 127.0.0.1: a thread that accepts mail clients and a
/// thread per client.
class ProxyServer {
public:
    virtual ~ProxyServer();

    /// The port it listens on.
    virtual std::uint16_t port() const = 0;

    /// Stops accepting, ends every session that waits for its client's next
    /// command, lets every session that is inside a command write its reply
    /// whole first, and returns when all have ended. Safe to call twice.
    virtual void stop() = 0;
};

}  // namespace products::zezuridozu::filter
