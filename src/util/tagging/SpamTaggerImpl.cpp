#include "util/tagging/SpamTaggerImpl.h"

#include <optional>

#include "util/tagging/MailEnvelope.h"

namespace util::tagging {

namespace {

constexpr std::string_view SUBJECT = "subject";
constexpr std::string_view SPAM_FLAG = "x-spam-flag";
constexpr std::string_view SPAM_STATUS = "x-spam-status";
constexpr std::string_view FLAG_VALUE = "yes";
constexpr std::string_view STATUS_VALUE = "yes";

/// One line: its text runs from `start` to `textEnd`, its line break (if
/// any) from there to `end`.
struct Line {
    std::size_t start;
    std::size_t textEnd;
    std::size_t end;
};

Line lineAt(std::string_view message, std::size_t start) {
    const std::size_t feed = message.find('\n', start);
    if (feed == std::string_view::npos) {
        return {start, message.size(), message.size()};
    }
    const bool carriageReturn = feed > start && message[feed - 1] == '\r';
    return {start, carriageReturn ? feed - 1 : feed, feed + 1};
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// Blanks and the line breaks of folding.
bool isFoldingSpace(char c) { return isBlank(c) || c == '\r' || c == '\n'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() >= lowerCase.size() &&
           equalsIgnoringCase(text.substr(0, lowerCase.size()), lowerCase);
}

/// The position of the colon when the line starts a header field: a name of
/// printable ASCII characters other than the colon, blanks allowed only
/// between it and the colon (the obsolete form "Subject :").
std::optional<std::size_t> fieldColon(std::string_view message, const Line& line) {
    std::size_t at = line.start;
    while (at < line.textEnd && message[at] > ' ' && message[at] < 127 && message[at] != ':') {
        ++at;
    }
    if (at == line.start) {
        return std::nullopt;
    }
    while (at < line.textEnd && isBlank(message[at])) {
        ++at;
    }
    if (at < line.textEnd && message[at] == ':') {
        return at;
    }
    return std::nullopt;
}

/// One header field: its name and its value with the folding line breaks.
struct Field {
    std::string_view name;
    std::size_t valueStart;
    std::size_t valueEnd;  // before the line break of its last line
};

/// The fields of the header block and where the block ends.
struct HeaderBlock {
    std::vector<Field> fields;
    std::size_t end = 0;
    bool endsWithoutLineBreak = false;  // the message ends inside the block on an unended line
    std::string_view lineBreak;
};

HeaderBlock readHeaderBlock(std::string_view message) {
    HeaderBlock block;
    std::size_t at = envelopeLength(message);
    const Line first = lineAt(message, at < message.size() ? at : 0);
    block.lineBreak = first.end > first.textEnd
                          ? message.substr(first.textEnd, first.end - first.textEnd)
                          : std::string_view("\n");
    while (at < message.size()) {
        const Line line = lineAt(message, at);
        if (line.textEnd == line.start) {
            break;
        }
        if (isBlank(message[line.start])) {
            if (!block.fields.empty()) {
                block.fields.back().valueEnd = line.textEnd;
            }
        } else if (const std::optional<std::size_t> colon = fieldColon(message, line)) {
            std::size_t nameEnd = *colon;
            while (isBlank(message[nameEnd - 1])) {
                --nameEnd;
            }
            block.fields.push_back(
                {message.substr(line.start, nameEnd - line.start), *colon + 1, line.textEnd});
        } else {
            break;
        }
        at = line.end;
    }
    block.end = at;
    block.endsWithoutLineBreak = at == message.size() && !message.empty() && message.back() != '\n';
    return block;
}

/// The value of a field without the folding space around it.
std::string_view trimmedValue(std::string_view message, const Field& field) {
    std::size_t start = field.valueStart;
    std::size_t end = field.valueEnd;
    while (start < end && isFoldingSpace(message[start])) {
        ++start;
    }
    while (end > start && isFoldingSpace(message[end - 1])) {
        --end;
    }
    return message.substr(start, end - start);
}

const Field* firstField(const HeaderBlock& block, std::string_view lowerCaseName) {
    for (const Field& field : block.fields) {
        if (equalsIgnoringCase(field.name, lowerCaseName)) {
            return &field;
        }
    }
    return nullptr;
}

bool anyFieldValue(std::string_view message, const HeaderBlock& block,
                   std::string_view lowerCaseName, bool (*matches)(std::string_view)) {
    for (const Field& field : block.fields) {
        if (equalsIgnoringCase(field.name, lowerCaseName) &&
            matches(trimmedValue(message, field))) {
            return true;
        }
    }
    return false;
}

/// The prefix without its trailing blank: what an empty Subject becomes.
constexpr std::string_view BARE_PREFIX =
    SpamTaggerImpl::SUBJECT_PREFIX.substr(0, SpamTaggerImpl::SUBJECT_PREFIX.size() - 1);

/// The insertion that puts the prefix into an existing Subject, if it lacks it.
std::optional<TagInsertion> prefixSubject(std::string_view message, const Field& subject) {
    const std::string_view value = trimmedValue(message, subject);
    if (value.starts_with(BARE_PREFIX)) {
        return std::nullopt;
    }
    if (value.empty()) {
        std::string text = isBlank(message[subject.valueEnd - 1]) ? "" : " ";
        text.append(BARE_PREFIX);
        return TagInsertion{subject.valueEnd, std::move(text)};
    }
    const std::size_t first = static_cast<std::size_t>(value.data() - message.data());
    return TagInsertion{first, std::string(SpamTaggerImpl::SUBJECT_PREFIX)};
}

}  // namespace

std::vector<TagInsertion> SpamTaggerImpl::spamMarks(std::string_view message) const {
    const HeaderBlock block = readHeaderBlock(message);
    std::vector<TagInsertion> marks;
    std::string added;
    const auto addLine = [&](std::string_view text) {
        added.append(text);
        added.append(block.lineBreak);
    };
    if (const Field* subject = firstField(block, SUBJECT)) {
        if (std::optional<TagInsertion> prefix = prefixSubject(message, *subject)) {
            marks.push_back(std::move(*prefix));
        }
    } else {
        addLine("Subject: " + std::string(BARE_PREFIX));
    }
    if (!anyFieldValue(message, block, SPAM_FLAG, [](std::string_view value) {
            return equalsIgnoringCase(value, FLAG_VALUE);
        })) {
        addLine(SPAM_FLAG_FIELD);
    }
    if (!anyFieldValue(message, block, SPAM_STATUS, [](std::string_view value) {
            return startsWithIgnoringCase(value, STATUS_VALUE);
        })) {
        addLine(SPAM_STATUS_FIELD);
    }
    if (!added.empty()) {
        if (block.endsWithoutLineBreak) {
            added.insert(0, block.lineBreak);
        }
        marks.push_back({block.end, std::move(added)});
    }
    return marks;
}

}  // namespace util::tagging
