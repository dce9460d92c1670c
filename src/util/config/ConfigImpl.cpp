#include "util/config/ConfigImpl.h"

#include <cstdint>
#include <limits>

#include "exceptions/Assertion.h"
#include "exceptions/LineBreak.h"
#include "exceptions/NumberFormatException.h"
#include "util/Helpers.h"
#include "util/config/KeyDoesNotExistException.h"
#include "util/config/ParseException.h"
#include "util/parser/StringTokenizerImpl.h"

namespace util::config {

namespace {

constexpr char COMMENT_MARK = '#';
constexpr char KEY_VALUE_SEPARATOR = '=';
constexpr const char* KEY_VALUE_DELIMITERS = "=";
constexpr const char* CONFIGURATION_TEXT_HEADING = "\n\nConfiguration text:\n";
constexpr const char* NOT_KEY_VALUE_REASON =
    "Parse error. The line is not a valid key=value line. ";
constexpr const char* DUPLICATE_KEY_REASON = "Duplicate key found while parsing. ";
constexpr const char* MISSING_KEY_REASON = "The key does not exist. ";
constexpr const char* MISSING_COMMENTED_KEY_REASON = "Could not find the commented key. ";
constexpr const char* UNWRITABLE_LINE_REASON =
    "The key and value cannot be written as one key=value line. ";
constexpr const char* TRUE_TEXT = "true";
constexpr const char* FALSE_TEXT = "false";
// The white space that atoi skips in the "C" locale; fixed here so that the
// user's locale cannot change what a stored number means.
constexpr const char* LEADING_WHITE_SPACE = " \t\n\v\f\r";

bool isLineBreak(char byte) { return byte == '\r' || byte == '\n'; }

/// The integer rule: "0" is 0; everything else is read like atoi, and a
/// result of 0 means the text held no number. A number outside 32 bits is
/// refused rather than wrapped, so a hand-edited value never turns into a
/// different one.
std::int32_t toInteger(const std::string& value) {
    if (value.empty()) {
        throw exceptions::NumberFormatException(
            "The empty string cannot be parsed into an integer");
    }
    if (value == "0") {
        return 0;
    }
    constexpr std::int64_t LIMIT = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::size_t position = value.find_first_not_of(LEADING_WHITE_SPACE);
    bool negative = false;
    if (position != std::string::npos && (value[position] == '+' || value[position] == '-')) {
        negative = value[position] == '-';
        ++position;
    }
    std::int64_t magnitude = 0;
    for (; position < value.size() && value[position] >= '0' && value[position] <= '9';
         ++position) {
        magnitude = magnitude * 10 + (value[position] - '0');
        if (magnitude > LIMIT) {
            break;
        }
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number == 0 || number > std::numeric_limits<std::int32_t>::max() ||
        number < std::numeric_limits<std::int32_t>::min()) {
        throw exceptions::NumberFormatException("Error parsing the string [" + value +
                                                "] to an integer");
    }
    return static_cast<std::int32_t>(number);
}

}  // namespace

ConfigImpl::ConfigImpl(const std::string& source, ConfigSource kind, io::file::FileLoader& loader,
                       io::file::FileSaver& saver)
    : _loader(loader), _saver(saver) {
    switch (kind) {
        case ConfigSource::FILE_NAME:
            loadFrom(source);
            break;
        case ConfigSource::TEXT:
            parse(source);
            break;
        default:
            exceptions::assertionFailed("false", __FILE__, __LINE__);
            break;
    }
    // Construction is not a change anyone has seen yet.
    _lastChange = LAST_CHANGE_NONE;
}

void ConfigImpl::setText(const std::string& text) { parse(text); }

void ConfigImpl::loadFrom(const std::string& fileName) {
    const std::string text = _loader.load(fileName, 0);
    _fileName = fileName;
    parse(text);
}

void ConfigImpl::reload() {
    const std::string fileName = _fileName;
    loadFrom(fileName);
}

void ConfigImpl::saveTo(const std::string& fileName) {
    _saver.save(fileName.empty() ? _fileName : fileName, _configText, {});
    _lastChange = LAST_CHANGE_SAVED;
    notify();
}

std::int32_t ConfigImpl::getInt(const std::string& key) { return toInteger(getString(key)); }

bool ConfigImpl::getBool(const std::string& key) {
    const std::string value = getString(key);
    if (value == TRUE_TEXT || value == "TRUE" || value == "1") {
        return true;
    }
    if (value == FALSE_TEXT || value == "FALSE" || value == "0") {
        return false;
    }
    throw exceptions::NumberFormatException(
        "The value, " + value + ", could not be converted into a boolean. " + errorDetails());
}

std::string ConfigImpl::getString(const std::string& key) {
    const auto found = _keyMap.find(key);
    if (found == _keyMap.end()) {
        throwMissingKey(MISSING_KEY_REASON, key);
    }
    return found->second;
}

bool ConfigImpl::hasKey(const std::string& key) const { return _keyMap.count(key) != 0; }

void ConfigImpl::setBool(const std::string& key, bool value) {
    setString(key, value ? TRUE_TEXT : FALSE_TEXT);
}

void ConfigImpl::setInt(const std::string& key, std::int32_t value) {
    setString(key, util::toString(value));
}

void ConfigImpl::setString(const std::string& key, const std::string& value) {
    // Such a line would read back as a comment, another key or several
    // lines, and the setter would report success for a value it never stored.
    const bool keyUnwritable = (!key.empty() && key.front() == COMMENT_MARK) ||
                               key.find_first_of("=\r\n") != std::string::npos;
    if (keyUnwritable || value.find_first_of("\r\n") != std::string::npos) {
        const std::string shortText = UNWRITABLE_LINE_REASON + errorDetails() + " Key: '" + key + "'";
        throw ParseException(shortText, shortText + CONFIGURATION_TEXT_HEADING + _configText);
    }
    const std::size_t line = findKeyLine(key + KEY_VALUE_SEPARATOR);
    std::string text = _configText;
    if (line == std::string::npos) {
        // A commented line of the same key is left alone; the key gets a new line.
        text += "\n" + key + KEY_VALUE_SEPARATOR + value + "\n";
    } else {
        const std::string current = getString(key);
        text.replace(line + key.size() + 1, current.size(), value);
    }
    parse(text);
}

void ConfigImpl::commentKey(const std::string& key) {
    getString(key);
    const std::size_t line = findKeyLine(key + KEY_VALUE_SEPARATOR);
    if (line == std::string::npos) {
        exceptions::assertionFailed("pos != string::npos", __FILE__, __LINE__);
        return;
    }
    std::string text = _configText;
    text.insert(line, 1, COMMENT_MARK);
    parse(text);
}

void ConfigImpl::removeKey(const std::string& key) {
    const std::size_t line = findKeyLine(key + KEY_VALUE_SEPARATOR);
    if (line == std::string::npos) {
        return;
    }
    // Up to the line's own break, CR or LF: a file with CR-only breaks must not
    // lose the lines after the removed one.
    const std::size_t end = _configText.find_first_of("\r\n", line);
    std::string text = _configText;
    text.erase(line, end == std::string::npos ? std::string::npos : end - line);
    parse(text);
}

void ConfigImpl::uncommentKey(const std::string& key) {
    const std::size_t line = findKeyLine(COMMENT_MARK + key + KEY_VALUE_SEPARATOR);
    if (line == std::string::npos) {
        throwMissingKey(MISSING_COMMENTED_KEY_REASON, key);
    }
    std::string text = _configText;
    text.erase(line, 1);
    parse(text);
}

std::size_t ConfigImpl::getKeyCount() const { return _keyMap.size(); }

const std::string& ConfigImpl::getText() const { return _configText; }

int ConfigImpl::getLastChange() const { return _lastChange; }

void ConfigImpl::parse(const std::string& text) {
    if (text == _configText) {
        return;
    }
    // Built aside and swapped in at the end, so a text that fails to parse
    // leaves both the text and the keys as they were.
    std::map<std::string, std::string> keyMap;
    unsigned int lineNumber = 0;
    parser::StringTokenizerImpl lines(text, exceptions::LINE_BREAK);
    while (lines.hasMoreTokens()) {
        const std::string line = lines.nextToken();
        ++lineNumber;
        if (line.front() == COMMENT_MARK) {
            continue;
        }
        const auto fail = [&](const std::string& reason) {
            throw ParseException(reason + " Line: " + line + " LineNumber: " + toString(lineNumber),
                                 reason + CONFIGURATION_TEXT_HEADING + text);
        };
        parser::StringTokenizerImpl parts(line, KEY_VALUE_DELIMITERS);
        if (parts.countTokens() < 2) {
            fail(NOT_KEY_VALUE_REASON + errorDetails());
        }
        // The key is the first run of bytes other than "=", so a line that
        // starts with "=" has its key after them; the value is everything
        // after the line's first "=".
        std::string key = parts.nextToken();
        std::string value = line.substr(line.find(KEY_VALUE_SEPARATOR) + 1);
        if (!keyMap.emplace(std::move(key), std::move(value)).second) {
            fail(DUPLICATE_KEY_REASON + errorDetails());
        }
    }
    _configText = text;
    _keyMap.swap(keyMap);
    _lastChange = LAST_CHANGE_PARSED;
    notify();
}

std::size_t ConfigImpl::findKeyLine(const std::string& lineStart) const {
    std::size_t position = _configText.find(lineStart);
    while (position != std::string::npos) {
        if (position == 0 || isLineBreak(_configText[position - 1])) {
            return position;
        }
        // Inside a line (after "#", or in the middle of a longer key): go on.
        ++position;
        if (position >= _configText.size()) {
            exceptions::assertionFailed("pos < _configText.size()", __FILE__, __LINE__);
            return std::string::npos;
        }
        position = _configText.find(lineStart, position);
    }
    return std::string::npos;
}

std::string ConfigImpl::errorDetails() const {
    return "Error details:\nProblems in the configuration file loader (ConfigImpl).\nFilename: " +
           _fileName + "\n";
}

void ConfigImpl::throwMissingKey(const std::string& reason, const std::string& key) const {
    const std::string shortText = reason + errorDetails() + " Key: '" + key + "'";
    throw KeyDoesNotExistException(shortText, shortText + CONFIGURATION_TEXT_HEADING + _configText);
}

}  // namespace util::config
