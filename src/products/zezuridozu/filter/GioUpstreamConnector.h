#pragma once

#include <chrono>

#include "products/zezuridozu/filter/UpstreamConnector.h"

namespace products::zezuridozu::filter {

/// UpstreamConnector through GIO: GSocketClient for the connection, GnuTLS
/// (GIO's TLS backend) with the system's certificate store for TLS, and the
/// server's name checked against its certificate. Every connect, read and
/// write waits at most `timeout`. Safe to use from several threads at once.
class GioUpstreamConnector : public UpstreamConnector {
public:
    explicit GioUpstreamConnector(std::chrono::seconds timeout) : _timeout(timeout) {}

    GioUpstreamConnector(const GioUpstreamConnector&) = delete;
    GioUpstreamConnector& operator=(const GioUpstreamConnector&) = delete;

    std::unique_ptr<ByteStream> connect(const MailServer& server) override;

private:
    std::chrono::seconds _timeout;
};

}  // namespace products::zezuridozu::filter
