#pragma once

#include <memory>
#include <optional>
#include <string>

#include "products/zezuridozu/filter/ByteStream.h"
#include "products/zezuridozu/filter/FilterSettings.h"
#include "products/zezuridozu/filter/LineReader.h"
#include "products/zezuridozu/filter/ProxyLog.h"
#include "products/zezuridozu/filter/SessionGate.h"
#include "products/zezuridozu/filter/UpstreamConnector.h"
#include "products/zezuridozu/filter/VerdictSource.h"
#include "util/tagging/SpamTagger.h"
#include "windows/window/channel/ClassificationRequest.h"

namespace products::zezuridozu::filter {

/// The collaborators every session shares.
struct SessionServices {
    const FilterSettings& settings;
    UpstreamConnector& connector;
    VerdictSource& verdicts;
    const util::tagging::SpamTagger& tagger;
    ProxyLog& log;
};

/// One mail client's POP3 session, relayed to its mail server line by line.
///
/// Everything passes as it came, but for three things: the message of a
/// RETR, and of a TOP that returns the whole message, is held until the
/// program's verdict and tagged when it is spam (only when `filtering`); STLS
/// is answered here with an error and left out of CAPA, as the client side is
/// loopback and the proxy must read the mail; and, without a default server,
/// the proxy greets the client itself and reaches the server named in
/// "USER name@server" (the name listed in filter.cfg, or a host, with
/// ":port" if need be), passing "USER name" on.
///
/// A client that leaves without QUIT leaves the server without QUIT, so that
/// the server undoes its deletions. When the server breaks off, the client
/// gets what came and is disconnected: nothing is made up.
class Pop3Session {
public:
    /// The longest command line taken from a client (POP3 allows 255 bytes;
    /// SASL answers may be longer).
    static constexpr std::size_t MAX_COMMAND_BYTES = 64 * 1024;
    /// The longest status line taken from a server.
    static constexpr std::size_t MAX_STATUS_BYTES = 64 * 1024;
    /// The largest message held for a verdict; a larger one streams through
    /// untagged, as the program would refuse it anyway.
    static constexpr std::size_t MAX_HELD_BYTES =
        windows::window::channel::MAX_CLASSIFIED_MESSAGE_BYTES;

    Pop3Session(ByteStream& client, bool filtering, SessionServices services, SessionGate& gate);

    Pop3Session(const Pop3Session&) = delete;
    Pop3Session& operator=(const Pop3Session&) = delete;

    /// Runs the session to its end. Never throws but for lack of memory.
    void run();

private:
    struct Upstream {
        explicit Upstream(std::unique_ptr<ByteStream> connection)
            : stream(std::move(connection)), reader(*stream) {}
        std::unique_ptr<ByteStream> stream;
        LineReader reader;
    };

    /// Relays commands until either side ends; throws StreamException.
    void relay();
    /// Connects to the server and relays its greeting.
    void connect(const MailServer& server, bool passGreeting);
    /// Handles a command before any server is known; false to end.
    bool beforeServer(const std::string& verb, const std::string& argument);
    /// One command to the server and its reply to the client; false to end.
    bool exchange(const std::string& line, const std::string& verb, const std::string& argument);
    /// The server's status line; throws StreamException when it ends or sends no line.
    std::string serverStatus();
    enum class BodyEnd { Complete, TooLarge, ServerEnded };
    /// Reads a multi-line reply's body (its lines without the terminating
    /// one, which goes to `terminator`) while it fits MAX_HELD_BYTES.
    BodyEnd readBody(std::string& body, std::string& terminator);
    /// Writes `out`, then the rest of the reply as it comes; `midLine` when
    /// `out` ends inside a line.
    void passBody(std::string out, bool midLine);
    /// The reply to RETR or a TOP: held, judged, tagged when spam. A TOP
    /// reply counts only when it holds fewer body lines than `topLines` asked
    /// for, which is the whole message.
    void filteredMessage(const std::string& status, bool top, std::size_t topLines);
    /// The reply to CAPA without STLS.
    void capabilities(const std::string& status);
    /// Writes a held reply, or the part of it that came before the server
    /// broke off or it outgrew what can be held.
    void release(const std::string& status, BodyEnd end, const std::string& body,
                 const std::string& terminator);

    ByteStream& _client;  // borrowed
    LineReader _clientReader;
    bool _filtering;
    SessionServices _services;
    SessionGate& _gate;  // borrowed
    std::optional<Upstream> _upstream;
};

}  // namespace products::zezuridozu::filter
