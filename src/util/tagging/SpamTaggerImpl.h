#pragma once

#include "util/tagging/SpamTagger.h"

namespace util::tagging {

/// SpamTagger on the raw bytes, without a mail parser, so that the pipe
/// client and the interceptor library (a shared object) carry it cheaply.
///
/// The header block starts after an mbox "From " line, if the message starts
/// with one, and ends before the first empty line, or before the first line
/// that is neither a header field ("name:", the name printable ASCII without
/// blanks) nor the continuation of one (it starts with a blank), or at the
/// end of the message. Added lines end as the first line of the header
/// block does (CR LF or LF; LF when it has no line break).
///
///  - The first Subject field gets SUBJECT_PREFIX before the first character
///    of its value that is not blank, also when that character is on a
///    folded line; so an encoded word stays whole after the prefix. An empty
///    Subject gets "[SPAM]" at the end of its text. A message without a
///    Subject gets "Subject: [SPAM]" at the end of its header block.
///  - "X-Spam-Flag: YES" and "X-Spam-Status: Yes", in that order, go at the
///    end of the header block, after a created Subject.
///  - A mark the message carries already is not added again: a Subject whose
///    value starts with "[SPAM]", an X-Spam-Flag field whose value is YES, an
///    X-Spam-Status field whose value starts with Yes (any case). A field that
///    says the opposite ("X-Spam-Flag: NO", perhaps put there by the sender)
///    stays, and ours is added beside it.
class SpamTaggerImpl : public SpamTagger {
public:
    /// What goes before the subject of spam. Short, in brackets, and the form
    /// mail rules and readers' eyes are used to.
    static constexpr std::string_view SUBJECT_PREFIX = "[SPAM] ";
    /// The header fields that mark spam; the names and values are the ones
    /// mail clients' filter presets look for.
    static constexpr std::string_view SPAM_FLAG_FIELD = "X-Spam-Flag: YES";
    static constexpr std::string_view SPAM_STATUS_FIELD = "X-Spam-Status: Yes";

    SpamTaggerImpl() = default;
    SpamTaggerImpl(const SpamTaggerImpl&) = delete;
    SpamTaggerImpl& operator=(const SpamTaggerImpl&) = delete;

    std::vector<TagInsertion> spamMarks(std::string_view message) const override;
};

}  // namespace util::tagging
