#pragma once

#include <gio/gio.h>

#include <string>

#include "products/zezuridozu/filter/ByteStream.h"

namespace products::zezuridozu::filter {

/// ByteStream over a GIOStream (a plain or a TLS connection); its reference
/// goes when it ends. `first` is handed out before anything the stream itself gives.
class GioStream : public ByteStream {
public:
    /// Takes over the reference to `stream`.
    GioStream(GIOStream* stream, std::string serverName, std::string first = {});
    ~GioStream() override;

    GioStream(const GioStream&) = delete;
    GioStream& operator=(const GioStream&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;
    void write(std::string_view bytes) override;

private:
    GIOStream* _stream;  // owned
    std::string _serverName;
    std::string _first;
};

}  // namespace products::zezuridozu::filter
