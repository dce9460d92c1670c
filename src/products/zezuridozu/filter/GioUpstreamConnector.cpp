#include "products/zezuridozu/filter/GioUpstreamConnector.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include "platform/glib/GLibHolders.h"
#include "products/zezuridozu/filter/GioStream.h"
#include "products/zezuridozu/filter/LineReader.h"

namespace products::zezuridozu::filter {

namespace {

/// Longest greeting or STLS answer taken from a server.
constexpr std::size_t MAX_STATUS_BYTES = 64 * 1024;

std::string nameOf(const MailServer& server) {
    return server.host + ":" + std::to_string(server.port);
}

[[noreturn]] void failed(const MailServer& server, const std::string& what, GError* raw) {
    const platform::glib::Error error(raw);
    throw StreamException("cannot reach the mail server " + nameOf(server) + ": " + what +
                          (error ? std::string(" (") + error->message + ")" : std::string()) + ".");
}

/// One status line from `stream`; throws unless it is positive.
std::string positiveStatus(ByteStream& stream, const MailServer& server, const char* what) {
    LineReader reader(stream);
    std::string line;
    if (reader.readLine(line, MAX_STATUS_BYTES) != LineReader::Result::Line ||
        line.rfind("+OK", 0) != 0 || !reader.pending().empty()) {
        failed(server, what, nullptr);
    }
    return line;
}

/// Begins TLS on `base` (whose reference it takes over) as a client of `server`.
GIOStream* beginTls(GIOStream* base, const MailServer& server) {
    GError* error = nullptr;
    GSocketConnectable* identity = g_network_address_new(server.host.c_str(), server.port);
    GIOStream* tls = g_tls_client_connection_new(base, identity, &error);
    g_object_unref(identity);
    g_object_unref(base);
    if (tls == nullptr) {
        failed(server, "TLS is not available", error);
    }
    if (!g_tls_connection_handshake(G_TLS_CONNECTION(tls), nullptr, &error)) {
        g_object_unref(tls);
        failed(server, "the TLS handshake failed", error);
    }
    return tls;
}

}  // namespace

std::unique_ptr<ByteStream> GioUpstreamConnector::connect(const MailServer& server) {
    GSocketClient* client = g_socket_client_new();
    g_socket_client_set_timeout(client, static_cast<guint>(_timeout.count()));
    // Mail servers are reached directly: the desktop's proxy settings are for
    // the web, and reading them would tie the library to the session's
    // settings store.
    g_socket_client_set_enable_proxy(client, FALSE);
    GError* error = nullptr;
    GSocketConnection* connection = g_socket_client_connect_to_host(
        client, server.host.c_str(), server.port, nullptr, &error);
    g_object_unref(client);
    if (connection == nullptr) {
        failed(server, "no connection", error);
    }
    // Mail goes line by line in both directions; Nagle's delay would cost
    // milliseconds per message.
    g_socket_set_option(g_socket_connection_get_socket(connection), IPPROTO_TCP, TCP_NODELAY, 1,
                        nullptr);
    GIOStream* stream = G_IO_STREAM(connection);
    if (server.security == Security::Tls) {
        return std::make_unique<GioStream>(beginTls(stream, server), nameOf(server));
    }
    if (server.security == Security::Plain) {
        return std::make_unique<GioStream>(stream, nameOf(server));
    }
    // STLS: the greeting and the answer to STLS come in the clear, then TLS.
    GioStream plain(G_IO_STREAM(g_object_ref(stream)), nameOf(server));
    std::string greeting = positiveStatus(plain, server, "no POP3 greeting");
    plain.write("STLS\r\n");
    positiveStatus(plain, server, "it does not offer STLS");
    return std::make_unique<GioStream>(beginTls(stream, server), nameOf(server),
                                       std::move(greeting));
}

}  // namespace products::zezuridozu::filter
