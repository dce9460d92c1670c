#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/Exception.h"
#include "exceptions/WithMessage.h"

namespace products::zezuridozu::filter {

/// How the proxy talks to a mail server.
enum class Security {
    Plain,  ///< POP3 in the clear
    Stls,   ///< POP3, then STLS before anything else; refused when the server cannot
    Tls,    ///< TLS from the first byte (POP3S)
};

/// One mail server the proxy knows by name.
struct MailServer {
    std::string name;  ///< what a client writes after "@" in USER
    std::string host;
    std::uint16_t port = 0;
    Security security = Security::Stls;

    bool operator==(const MailServer&) const = default;
};

/// The proxy's settings, read from system/filter.cfg beside the library.
struct FilterSettings {
    /// The port on 127.0.0.1 mail clients connect to.
    std::uint16_t port = 11110;
    /// How long one message waits for the program's verdict before it passes
    /// untagged: below the mail client's own patience (fetchmail waits 300 s
    /// by default), so the client never gives up on a message the proxy holds.
    std::chrono::seconds verdictTimeout{120};
    /// How long the proxy waits for a mail server to connect or to answer.
    std::chrono::seconds serverTimeout{60};
    /// Servers a client reaches as "USER name@server".
    std::vector<MailServer> servers;
    /// The server every connection goes to at once, so that its greeting
    /// reaches the client unchanged; empty when the client picks by USER.
    std::string defaultServer;
    /// How a host not listed is reached.
    Security unlistedSecurity = Security::Stls;

    /// The server listed as `name`, or nullptr.
    const MailServer* find(std::string_view name) const;
};

/// filter.cfg cannot be used; the message names the line and what is wrong.
class FilterSettingsException : public exceptions::WithMessage<exceptions::Exception> {
public:
    using exceptions::WithMessage<exceptions::Exception>::WithMessage;
};

/// The settings a filter.cfg text gives. One "key = value" per line; "#"
/// starts a comment anywhere; blank lines are skipped. Keys: port,
/// verdict-timeout and server-timeout (seconds, 1 to 86400), default-server,
/// unlisted-security (plain, stls, tls), and any number of
/// "server = NAME HOST PORT SECURITY". Throws FilterSettingsException for an
/// unknown key, a bad value, a server named twice, or a default-server not
/// listed.
FilterSettings parseFilterSettings(std::string_view text);

/// The settings of the file at `path`; throws FilterSettingsException when it
/// cannot be read or parsed.
FilterSettings readFilterSettings(const std::string& path);

}  // namespace products::zezuridozu::filter
