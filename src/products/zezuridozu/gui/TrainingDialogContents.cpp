/*
 * Turns a message and the filter's value into the texts the training dialog shows. Header fields
 * and attachment names are converted from wide text to UTF-8, and the body is cut to
 * BODY_SHOWN_BYTES. The value becomes a spam percentage and an ordinary percentage that add up to
 * 100 while the spam number stays within 0 to 100.
 */
#include "products/zezuridozu/gui/TrainingDialogContents.h"

#include <cmath>

#include "windows/com/message/WideText.h"

namespace products::zezuridozu::gui {

namespace {

constexpr double PERCENT = 100.0;
constexpr double ENTER_SPAM_ABOVE = 0.5;

/// Far beyond any value the classification path shows, and well inside an int.
constexpr double LARGEST_PERCENTAGE = 1.0e6;

/// Values such as 0.29 times 100 land a hair below the whole number
/// (28.999999999999996); this much toward the far side of zero keeps the
/// truncation from showing 28 where the user sees 29.
constexpr double REPRESENTATION_SLACK = 1.0e-9;

// NaN shows as 0. Otherwise the value times 100 is truncated after the slack is added away from
// zero, so 0.29 gives 29 and -0.29 gives -29. The result is then clamped to plus or minus
// LARGEST_PERCENTAGE, so the cast always fits an int.
int spamNumber(double shownValue) {
    if (std::isnan(shownValue)) {
        return 0;
    }
    const double product = shownValue * PERCENT;
    const double truncated = std::trunc(product + std::copysign(REPRESENTATION_SLACK, product));
    return static_cast<int>(
        std::fmax(-LARGEST_PERCENTAGE, std::fmin(LARGEST_PERCENTAGE, truncated)));
}

std::string percentageText(int number) {
    // Negative numbers show as 0%: a value of 1.5 gives spam 150 and ordinary -50, shown as
    // "(150%)" and "(0%)".
    return "(" + std::to_string(number < 0 ? 0 : number) + "%)";
}

}  // namespace

TrainingDialogContents::TrainingDialogContents(windows::com::message::Message& message,
                                               double shownValue)
    : _shownValue(shownValue) {
    message.setAutoGenerateTextBody(true);
    _to = pageText(message.getTo());
    _from = pageText(message.getFrom());
    _subject = pageText(message.getSubject());
    _body = shownBody(pageText(message.getTextBody()));
    _attachments = joinAttachmentNames(message.getAttachmentNames());
    _spamPercentage = spamPercentageText(shownValue);
    _ordinaryPercentage = ordinaryPercentageText(shownValue);
}

std::string TrainingDialogContents::spamPercentageText(double shownValue) {
    return percentageText(spamNumber(shownValue));
}

std::string TrainingDialogContents::ordinaryPercentageText(double shownValue) {
    return percentageText(static_cast<int>(PERCENT) - spamNumber(shownValue));
}

std::string TrainingDialogContents::joinAttachmentNames(const std::vector<std::wstring>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        joined += (i == 0 ? "" : ATTACHMENT_SEPARATOR) + pageText(names[i]);
    }
    return joined;
}

std::string TrainingDialogContents::pageText(std::wstring_view text) {
    std::wstring shown(text);
    for (wchar_t& character : shown) {
        // Every zero character is replaced by U+FFFD, so none reaches the page.
        character = character == L'\0' ? L'\uFFFD' : character;
    }
    return windows::com::message::utf8FromWide(shown);
}

std::string TrainingDialogContents::shownBody(std::string body) {
    if (body.size() <= BODY_SHOWN_BYTES) {
        return body;
    }
    std::size_t cut = BODY_SHOWN_BYTES;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so the kept part ends at a character
    // boundary and never inside a character.
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) {
        --cut;  // back to the first byte of the UTF-8 character cut through
    }
    // Counted from the adjusted cut, so the bytes of any character stepped back over are included
    // in the count.
    const std::size_t leftOut = body.size() - cut;
    body.resize(cut);
    return body + "\n\n[" + std::to_string(leftOut) + " more bytes of this message are not shown]";
}

bool TrainingDialogContents::enterAnswersSpam(double shownValue) {
    return shownValue > ENTER_SPAM_ABOVE;
}

}  // namespace products::zezuridozu::gui
