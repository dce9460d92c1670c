/*
 * Parses the proxy's line-based "key = value" settings into FilterSettings and throws
 * FilterSettingsException, naming the line, at the first problem. Each line has its comment cut
 * off and its blanks trimmed. A per-line LineParser then checks numbers and security names, and
 * server values are split into words. The default server is checked against the list only after
 * all lines are read, so it may come before its server line.
 */
#include "products/zezuridozu/filter/FilterSettings.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace products::zezuridozu::filter {

namespace {

// The upper limit, in seconds, for both timeouts.
constexpr std::int64_t MAX_SECONDS = 86400;
constexpr std::string_view BLANKS = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) {
        return {};
    }
    // For example, " a b \r" gives "a b"; blanks inside are kept.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t at = text.find_first_not_of(BLANKS); at != std::string_view::npos;
         at = text.find_first_not_of(BLANKS, at)) {
        // find_first_of gives npos for the last word, and min clamps it to the text's end.
        const std::size_t end = std::min(text.find_first_of(BLANKS, at), text.size());
        result.push_back(text.substr(at, end - at));
        at = end;
    }
    return result;
}

class LineParser {
public:
    explicit LineParser(int line) : _line(line) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw FilterSettingsException("filter.cfg line " + std::to_string(_line) + ": " + what);
    }

    // from_chars must use the whole text, so "12x" fails, as do "+5" and an out-of-range value;
    // with the range 1 to 65535, "0" is refused.
    std::int64_t number(std::string_view text, std::int64_t low, std::int64_t high) const {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
            fail("\"" + std::string(text) + "\" is not a number from " + std::to_string(low) +
                 " to " + std::to_string(high) + ".");
        }
        return value;
    }

    Security security(std::string_view text) const {
        if (text == "plain") return Security::Plain;
        if (text == "stls") return Security::Stls;
        if (text == "tls") return Security::Tls;
        // fail never returns, so no value is needed after it.
        fail("\"" + std::string(text) + "\" is not plain, stls or tls.");
    }

private:
    int _line;
};

}  // namespace

const MailServer* FilterSettings::find(std::string_view name) const {
    for (const MailServer& server : servers) {
        if (server.name == name) {
            return &server;
        }
    }
    return nullptr;
}

FilterSettings parseFilterSettings(std::string_view text) {
    FilterSettings settings;
    int defaultLine = 0;
    int number = 0;
    // The <= also visits a last line without a newline, and an empty text once as one empty line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t feed = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, feed - start);
        start = feed + 1;
        ++number;
        // Everything from the first "#" on is dropped, even inside a value.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        const LineParser parser(number);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            parser.fail("\"" + std::string(line) + "\" is no \"key = value\".");
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key == "port") {
            // Scalar keys may repeat, and the last one wins.
            settings.port = static_cast<std::uint16_t>(parser.number(value, 1, 65535));
        } else if (key == "verdict-timeout") {
            settings.verdictTimeout = std::chrono::seconds(parser.number(value, 1, MAX_SECONDS));
        } else if (key == "server-timeout") {
            settings.serverTimeout = std::chrono::seconds(parser.number(value, 1, MAX_SECONDS));
        } else if (key == "unlisted-security") {
            settings.unlistedSecurity = parser.security(value);
        } else if (key == "default-server") {
            // An empty value leaves defaultServer empty, which means no default, and the check
            // after the loop then skips it.
            settings.defaultServer = std::string(value);
            // Remembered so that a "not listed" error points at this line and not at the end of
            // the file.
            defaultLine = number;
        } else if (key == "server") {
            const std::vector<std::string_view> parts = words(value);
            if (parts.size() != 4) {
                parser.fail("a server is \"NAME HOST PORT plain|stls|tls\".");
            }
            // Names compare byte for byte, so "Mail" and "mail" are two servers.
            if (settings.find(parts[0]) != nullptr) {
                parser.fail("the server \"" + std::string(parts[0]) + "\" is listed twice.");
            }
            // The port and security are checked inside the initializer, so a bad PORT or SECURITY
            // fails with this line's number before anything is added.
            settings.servers.push_back(
                {std::string(parts[0]), std::string(parts[1]),
                 static_cast<std::uint16_t>(parser.number(parts[2], 1, 65535)),
                 parser.security(parts[3])});
        } else {
            parser.fail("unknown key \"" + std::string(key) + "\".");
        }
    }
    if (!settings.defaultServer.empty() && settings.find(settings.defaultServer) == nullptr) {
        LineParser(defaultLine).fail("the default server \"" + settings.defaultServer +
                                     "\" is not listed.");
    }
    return settings;
}

FilterSettings readFilterSettings(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // istreambuf_iterator reads the buffer directly and leaves the stream's state alone, so a set
    // failbit here comes from the open, and a path that cannot be opened throws.
    if (!file && !file.eof()) {
        throw FilterSettingsException("cannot read " + path + ".");
    }
    return parseFilterSettings(text);
}

}  // namespace products::zezuridozu::filter
