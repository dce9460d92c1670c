#pragma once

#include <memory>
#include <string>

#include "products/zezuridozu/filter/ByteStream.h"
#include "products/zezuridozu/filter/FilterSettings.h"

namespace products::zezuridozu::filter {

/// Opens the connection to a mail server, TLS included.
class UpstreamConnector {
public:
    virtual ~UpstreamConnector();

    /// A stream to `server` whose first bytes are the server's POP3 greeting.
    /// With Security::Stls the greeting has been read, STLS sent and TLS
    /// begun; the greeting is then handed out first, as if it came over TLS.
    /// Throws StreamException naming the server when it cannot be reached,
    /// refuses STLS, or shows a certificate the system does not trust.
    virtual std::unique_ptr<ByteStream> connect(const MailServer& server) = 0;
};

}  // namespace products::zezuridozu::filter
