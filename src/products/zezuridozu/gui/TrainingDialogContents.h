#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows/com/message/Message.h"

namespace products::zezuridozu::gui {

/// What the training dialog shows of one message, read once when the dialog
/// is made: the header fields, the text body, the attachment names and the
/// filter's opinion as two percentages. Every text is plain UTF-8 text for an
/// element's value or inner text, never markup.
class TrainingDialogContents {
public:
    /// Separates the attachment names in their field.
    static constexpr const char* ATTACHMENT_SEPARATOR = "; ";

    /// The most bytes of a text body the page shows: thousands of lines, far
    /// more than anyone reads to decide, while a page that had to lay out
    /// megabytes would keep the user (and the mail program that waits for the
    /// answer) waiting for seconds.
    static constexpr std::size_t BODY_SHOWN_BYTES = 256 << 10;

    /// Reads `message` (text body derived from HTML when there is no plain
    /// one, and shown as shownBody says). `shownValue` is the filter's opinion as a share of spam;
    /// it may leave 0 to 1. Failures reading the message propagate.
    TrainingDialogContents(windows::com::message::Message& message, double shownValue);

    /// "(N%)" with N = the shown value times 100 truncated toward zero, or 0
    /// when that is negative.
    static std::string spamPercentageText(double shownValue);

    /// "(N%)" with N = 100 minus the spam number before it was raised to 0,
    /// or 0 when that is negative.
    static std::string ordinaryPercentageText(double shownValue);

    /// The names in order with ATTACHMENT_SEPARATOR between them.
    static std::string joinAttachmentNames(const std::vector<std::wstring>& names);

    /// A message text as the page shows it: UTF-8, a 0 character (which no
    /// page string can hold) shown as U+FFFD.
    static std::string pageText(std::wstring_view text);

    /// `body` as the page shows it: whole up to BODY_SHOWN_BYTES, else cut
    /// there (never inside a character) with a line saying how much is left out.
    static std::string shownBody(std::string body);

    /// Enter answers spam only when the shown value is above one half.
    static bool enterAnswersSpam(double shownValue);

    double shownValue() const { return _shownValue; }
    const std::string& to() const { return _to; }
    const std::string& from() const { return _from; }
    const std::string& subject() const { return _subject; }
    const std::string& body() const { return _body; }
    const std::string& attachments() const { return _attachments; }
    const std::string& spamPercentage() const { return _spamPercentage; }
    const std::string& ordinaryPercentage() const { return _ordinaryPercentage; }

private:
    double _shownValue;
    std::string _to;
    std::string _from;
    std::string _subject;
    std::string _body;
    std::string _attachments;
    std::string _spamPercentage;
    std::string _ordinaryPercentage;
};

}  // namespace products::zezuridozu::gui
