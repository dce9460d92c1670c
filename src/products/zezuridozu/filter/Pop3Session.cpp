/*
 * Relays one POP3 client to one upstream server, a command line at a time: relay reads each client
 * command, splits off its verb and argument, and hands it to beforeServer until an upstream
 * exists, then to exchange. exchange forwards the line, relays SASL challenges, and for a
 * multi-line reply either streams the body through passBody or holds it with readBody, then
 * judges, tags and writes it through release. Each command runs between the gate's enterCommand
 * and leaveCommand, and a StreamException from either side ends the session in run, where it is
 * logged.
 */
#include "products/zezuridozu/filter/Pop3Session.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "products/zezuridozu/filter/DotStuffing.h"

namespace products::zezuridozu::filter {

namespace {

/// What the proxy says first when the client picks the server by USER.
constexpr std::string_view OWN_GREETING = "+OK POP3 proxy ready, log in as USER name@server\r\n";
constexpr std::string_view NEED_SERVER = "-ERR log in first as USER name@server\r\n";
constexpr std::string_view NO_STLS = "-ERR STLS is not offered on this connection\r\n";
constexpr std::string_view LINE_TOO_LONG = "-ERR command line too long\r\n";
constexpr std::string_view SERVER_UNREACHABLE = "-ERR [SYS/TEMP] cannot reach the mail server\r\n";
constexpr std::string_view SIGN_OFF = "+OK\r\n";
/// Writes of a streamed reply are about this large: few system calls, little held.
constexpr std::size_t FLUSH_BYTES = 64 * 1024;
/// The longest piece of a line read at once while a reply streams through.
constexpr std::size_t PIECE_BYTES = 1 << 20;
constexpr std::uint16_t POP3_PORT = 110;
constexpr std::uint16_t POP3S_PORT = 995;

// Only whole lines are tested, so a line that merely starts with a dot is body, and both CRLF and
// bare LF endings count.
bool terminates(std::string_view line) { return line == ".\r\n" || line == ".\n"; }

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

/// The n-th blank-separated word of `text`, empty when it has fewer.
std::string_view word(std::string_view text, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t i = 0;; ++i) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) {
            return {};
        }
        // npos from the last word is clamped to the text's end, so the final word needs no
        // trailing blank.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (i == n) {
            return text.substr(at, end - at);
        }
        at = end;
    }
}

/// "host" or "host:port" as a server not listed in filter.cfg.
MailServer unlistedServer(std::string_view where, Security security) {
    // The whole text is first taken as the host with the default port for its security, 995 for
    // TLS and 110 otherwise, and kept so when no valid port follows.
    MailServer server{std::string(where), std::string(where),
                      security == Security::Tls ? POP3S_PORT : POP3_PORT, security};
    const std::size_t colon = where.rfind(':');
    std::uint16_t port = 0;
    // "h:2110" becomes host "h" and port 2110; "h:0", "h:x" or a port over 65535 fails here and
    // leaves "h:0" etc. as the host with the default port.
    if (colon != std::string_view::npos &&
        std::from_chars(where.data() + colon + 1, where.data() + where.size(), port).ec ==
            std::errc() &&
        port != 0) {
        server.host = std::string(where.substr(0, colon));
        server.port = port;
    }
    return server;
}

}  // namespace

Pop3Session::Pop3Session(ByteStream& client, bool filtering, SessionServices services,
                         SessionGate& gate)
    : _client(client), _clientReader(client), _filtering(filtering), _services(services),
      _gate(gate) {}

void Pop3Session::run() {
    try {
        relay();
    } catch (const StreamException& broken) {
        _services.log.say(broken.getMessage());
    }
}

void Pop3Session::relay() {
    const FilterSettings& settings = _services.settings;
    // With a default server the client sees that server's own greeting; otherwise the proxy greets
    // and waits for USER name@server.
    if (const MailServer* server = settings.find(settings.defaultServer)) {
        try {
            connect(*server, true);
        } catch (const StreamException&) {
            // The client hears why at once, instead of a silent hang-up.
            _client.write(SERVER_UNREACHABLE);
            throw;
        }
    } else {
        _client.write(OWN_GREETING);
    }
    std::string line;
    for (;;) {
        // Client lines may be as long as MAX_COMMAND_BYTES; a longer one is refused and ends the
        // session rather than being split.
        const LineReader::Result got = _clientReader.readLine(line, MAX_COMMAND_BYTES);
        if (got == LineReader::Result::End) {
            return;  // the server is left without QUIT
        }
        if (got == LineReader::Result::TooLong) {
            _client.write(LINE_TOO_LONG);
            return;
        }
        // A false from the gate ends the session before the command is touched, so nothing
        // half-sent reaches the server.
        if (!_gate.enterCommand()) {
            return;
        }
        const std::string_view command = withoutLineEnd(line);
        const std::string verb = upper(word(command, 0));
        const std::size_t argumentStart = command.find_first_not_of(' ', verb.size());
        const std::string argument(argumentStart == std::string_view::npos
                                       ? std::string_view()
                                       : command.substr(argumentStart));
        // Once an upstream exists every later command goes to the server, including a second USER
        // name@server.
        const bool goOn =
            _upstream ? exchange(line, verb, argument) : beforeServer(verb, argument);
        _gate.leaveCommand();
        if (!goOn) {
            return;
        }
    }
}

void Pop3Session::connect(const MailServer& server, bool passGreeting) {
    // Assigning the optional replaces any earlier upstream, closing its stream and reader
    // together.
    _upstream.emplace(_services.connector.connect(server));
    const std::string greeting = serverStatus();
    // When the proxy greeted the client itself, the server's greeting is only checked and dropped,
    // so the client never sees two greetings.
    if (passGreeting) {
        _client.write(greeting);
    } else if (!greeting.starts_with("+OK")) {
        throw StreamException("the mail server " + server.host + " greets with no POP3 greeting.");
    }
}

bool Pop3Session::beforeServer(const std::string& verb, const std::string& argument) {
    const std::size_t at = argument.rfind('@');
    // rfind and at > 0 make "a@b@srv" reach "srv" as user "a@b", while "@srv" has no name and gets
    // NEED_SERVER.
    if (verb == "USER" && at != std::string::npos && at > 0) {
        const std::string where = argument.substr(at + 1);
        const MailServer* listed = _services.settings.find(where);
        const MailServer server =
            listed ? *listed : unlistedServer(where, _services.settings.unlistedSecurity);
        try {
            connect(server, false);
        } catch (const StreamException& unreachable) {
            // Dropping the half-made upstream sends the next command back here, so the client can
            // try USER with another server.
            _upstream.reset();
            _services.log.say(unreachable.getMessage());
            _client.write(SERVER_UNREACHABLE);
            return true;
        }
        const std::string name = argument.substr(0, at);
        // The server receives the rewritten "USER name" line, and the verb stays USER.
        return exchange("USER " + name + "\r\n", verb, name);
    }
    if (verb == "QUIT") {
        _client.write(SIGN_OFF);
        return false;
    }
    _client.write(NEED_SERVER);
    return true;
}

bool Pop3Session::exchange(const std::string& line, const std::string& verb,
                           const std::string& argument) {
    // STLS never reaches the server, so the connection the proxy reads stays plain on the client
    // side.
    if (verb == "STLS") {
        _client.write(NO_STLS);
        return true;
    }
    _upstream->stream->write(line);
    std::string status = serverStatus();
    // SASL: every "+ " challenge gets one line of answer from the client.
    // Waiting for it, the session holds no mail, so the proxy may stop then.
    while (status.starts_with("+ ")) {
        _client.write(status);
        // The gate is released while waiting on the client and must be entered again before the
        // answer is forwarded; a refusal or anything but a whole line ends the session.
        _gate.leaveCommand();
        std::string answer;
        if (_clientReader.readLine(answer, MAX_COMMAND_BYTES) != LineReader::Result::Line ||
            !_gate.enterCommand()) {
            return false;
        }
        _upstream->stream->write(answer);
        status = serverStatus();
    }
    // LIST and UIDL with an argument answer in one line, so only their argument-less forms are
    // read as multi-line; an -ERR reply is always one line.
    const bool multiLine = status.starts_with("+OK") &&
                           (verb == "CAPA" || verb == "RETR" || verb == "TOP" ||
                            ((verb == "LIST" || verb == "UIDL") && argument.empty()));
    if (!multiLine) {
        _client.write(status);
        // QUIT ends the session after its reply reaches the client.
        return verb != "QUIT";
    }
    if (verb == "CAPA") {
        capabilities(status);
    } else if (_filtering && verb == "RETR") {
        filteredMessage(status, false, 0);
    } else if (_filtering && verb == "TOP") {
        // For "TOP 3 10" the count is "10"; a missing or unreadable count leaves asked at 0, and
        // any body then has at least that many lines, so the reply passes untagged.
        const std::string_view lines = word(argument, 1);
        std::size_t asked = 0;
        std::from_chars(lines.data(), lines.data() + lines.size(), asked);
        filteredMessage(status, true, asked);
    } else {
        passBody(status, false);
    }
    return true;
}

std::string Pop3Session::serverStatus() {
    std::string status;
    // A status line longer than MAX_STATUS_BYTES counts as no POP3 at all and throws as well.
    if (_upstream->reader.readLine(status, MAX_STATUS_BYTES) != LineReader::Result::Line) {
        throw StreamException("the mail server ended the connection or sent no POP3.");
    }
    return status;
}

Pop3Session::BodyEnd Pop3Session::readBody(std::string& body, std::string& terminator) {
    std::string line;
    for (;;) {
        // The limit keeps body at most MAX_HELD_BYTES + 1 bytes: with a maximum of 10 and 8 bytes
        // held, the limit is 3, and a 3-byte piece makes 11, which the check below reports as
        // TooLarge.
        switch (_upstream->reader.readLine(line, MAX_HELD_BYTES + 1 - body.size())) {
            case LineReader::Result::Line:
                // The terminator is tested only on whole lines, as every Line here begins at a
                // line start.
                if (terminates(line)) {
                    terminator = line;
                    return BodyEnd::Complete;
                }
                body += line;
                break;
            case LineReader::Result::TooLong:
                body += line;
                return BodyEnd::TooLarge;
            case LineReader::Result::End:
                body += line;
                return BodyEnd::ServerEnded;
        }
        if (body.size() > MAX_HELD_BYTES) {
            return BodyEnd::TooLarge;
        }
    }
}

void Pop3Session::passBody(std::string out, bool midLine) {
    std::string line;
    for (;;) {
        const LineReader::Result got = _upstream->reader.readLine(line, PIECE_BYTES);
        // A ".\r\n" that follows a TooLong piece is the tail of a longer line, not the end of the
        // reply.
        if (got == LineReader::Result::Line && !midLine && terminates(line)) {
            out += line;
            _client.write(out);
            return;
        }
        out += line;
        if (got == LineReader::Result::End) {
            _client.write(out);
            throw StreamException("the mail server ended the connection inside a reply.");
        }
        midLine = got == LineReader::Result::TooLong;
        // Bytes collect up to FLUSH_BYTES before each write, so the writes stay few while little
        // is held.
        if (out.size() >= FLUSH_BYTES) {
            _client.write(out);
            out.clear();
        }
    }
}

void Pop3Session::release(const std::string& status, BodyEnd end, const std::string& body,
                          const std::string& terminator) {
    if (end == BodyEnd::Complete) {
        // A complete reply leaves in one write, status, body and terminator together.
        _client.write(status + body + terminator);
        return;
    }
    _client.write(status);
    if (end == BodyEnd::ServerEnded) {
        _client.write(body);
        throw StreamException("the mail server ended the connection inside a message.");
    }
    _services.log.say("a message larger than " + std::to_string(MAX_HELD_BYTES) +
                      " bytes passes untagged.");
    // The body stops where it outgrew the limit, which may be inside a line.
    passBody(body, !body.ends_with('\n'));
}

void Pop3Session::filteredMessage(const std::string& status, bool top, std::size_t topLines) {
    std::string body;
    std::string terminator;
    const BodyEnd end = readBody(body, terminator);
    if (end != BodyEnd::Complete) {
        release(status, end, body, terminator);
        return;
    }
    // The verdict is given on the message as sent, with its dot stuffing undone, while the tag
    // goes into the stuffed body that is relayed.
    const UnstuffedMessage unstuffed = unstuff(body);
    // A TOP of the header and a few lines is a preview, not the message.
    if (top && bodyLineCount(unstuffed.message) >= topLines) {
        release(status, end, body, terminator);
        return;
    }
    if (_services.verdicts.judge(unstuffed.message) == Verdict::Spam) {
        body = insertStuffed(body, unstuffed, _services.tagger.spamMarks(unstuffed.message));
    }
    release(status, end, body, terminator);
}

void Pop3Session::capabilities(const std::string& status) {
    std::string body;
    std::string terminator;
    const BodyEnd end = readBody(body, terminator);
    std::string kept;
    for (std::size_t start = 0; start < body.size();) {
        // A last line with no line feed ends at the body's end: for "A\nB", the second pass takes
        // "B" from 2 to 3.
        const std::size_t lineEnd = std::min(body.find('\n', start), body.size() - 1) + 1;
        const std::string_view capability(body.data() + start, lineEnd - start);
        // The test ignores case and line endings, so "stls\r\n" is dropped too.
        if (upper(withoutLineEnd(capability)) != "STLS") {
            kept.append(capability);
        }
        start = lineEnd;
    }
    release(status, end, kept, terminator);
}

}  // namespace products::zezuridozu::filter
