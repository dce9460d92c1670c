#include "products/zezuridozu/filter/GioStream.h"

#include <algorithm>
#include <cstring>

#include "platform/glib/GLibHolders.h"

namespace products::zezuridozu::filter {

namespace {

[[noreturn]] void broken(const std::string& serverName, const char* what, GError* raw) {
    const platform::glib::Error error(raw);
    throw StreamException("the connection to the mail server " + serverName + " broke while " +
                          what + " (" + (error ? error->message : "unknown error") + ").");
}

}  // namespace

GioStream::GioStream(GIOStream* stream, std::string serverName, std::string first)
    : _stream(stream), _serverName(std::move(serverName)), _first(std::move(first)) {}

// The last reference closes the connection; a TLS stream holds one on the
// connection below it. Closing without a QUIT is deliberate where it happens:
// the server then undoes the client's deletions.
GioStream::~GioStream() { g_object_unref(_stream); }

std::size_t GioStream::read(char* buffer, std::size_t size) {
    if (!_first.empty()) {
        const std::size_t given = std::min(size, _first.size());
        std::memcpy(buffer, _first.data(), given);
        _first.erase(0, given);
        return given;
    }
    GError* error = nullptr;
    const gssize got =
        g_input_stream_read(g_io_stream_get_input_stream(_stream), buffer, size, nullptr, &error);
    if (got < 0) {
        broken(_serverName, "reading", error);
    }
    return static_cast<std::size_t>(got);
}

void GioStream::write(std::string_view bytes) {
    GError* error = nullptr;
    if (!g_output_stream_write_all(g_io_stream_get_output_stream(_stream), bytes.data(),
                                   bytes.size(), nullptr, nullptr, &error)) {
        broken(_serverName, "writing", error);
    }
}

}  // namespace products::zezuridozu::filter
