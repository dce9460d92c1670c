/*
 * Checks spamMarks, which returns byte insertions that mark a raw message as spam; applyInsertions
 * then splices them in. The marks are a "[SPAM] " prefix at the start of the Subject text and
 * X-Spam-Flag and X-Spam-Status fields at the end of the header block, each using the line ending
 * the message already uses. A Subject field is added when there is none, and marks the message
 * already carries are not added again, so tagging twice changes nothing more.
 */
#include "util/tagging/SpamTaggerImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using util::tagging::applyInsertions;
using util::tagging::SpamTaggerImpl;

// Computes the insertions for the message, then applies them to a copy of it.
std::string tagged(const std::string& message) {
    const SpamTaggerImpl tagger;
    return applyInsertions(message, tagger.spamMarks(message));
}

struct Row {
    const char* name;
    std::string message;
    std::string expected;
};

TEST(SpamTaggerImplTest, MarksTheSubjectAndTheHeaderBlockAndNothingElse) {
    const std::string marks = "X-Spam-Flag: YES\nX-Spam-Status: Yes\n";
    const std::string crlfMarks = "X-Spam-Flag: YES\r\nX-Spam-Status: Yes\r\n";
    // When the message has no line break at all, as in the empty message or a lone "Subject:", LF
    // is used. A missing Subject goes after the last header field. A line that is not a field ends
    // the header block even without a blank line.
    const Row rows[] = {
        {"plain LF", "From: a@b\nSubject: Cheap pills\n\nBody\n",
         "From: a@b\nSubject: [SPAM] Cheap pills\n" + marks + "\nBody\n"},
        {"CR LF", "From: a@b\r\nSubject: Cheap pills\r\n\r\nBody\r\n",
         "From: a@b\r\nSubject: [SPAM] Cheap pills\r\n" + crlfMarks + "\r\nBody\r\n"},
        {"no Subject", "From: a@b\r\n\r\nBody",
         "From: a@b\r\nSubject: [SPAM]\r\n" + crlfMarks + "\r\nBody"},
        {"mbox From line stays first and is no header",
         "From a@b  Sat Dec 12 10:00:00 2026\nSubject: x\n\nFrom here on\n",
         "From a@b  Sat Dec 12 10:00:00 2026\nSubject: [SPAM] x\n" + marks + "\nFrom here on\n"},
        {"folded Subject keeps its folding", "Subject: a long\n\tsubject line\nTo: c@d\n\nB\n",
         "Subject: [SPAM] a long\n\tsubject line\nTo: c@d\n" + marks + "\nB\n"},
        {"Subject whose text starts on the folded line", "Subject:\r\n  Hello\r\n\r\nB",
         "Subject:\r\n  [SPAM] Hello\r\n" + crlfMarks + "\r\nB"},
        {"encoded word stays whole after the prefix", "Subject: =?UTF-8?B?R8O8bnN0aWc=?=\n\nB\n",
         "Subject: [SPAM] =?UTF-8?B?R8O8bnN0aWc=?=\n" + marks + "\nB\n"},
        {"empty Subject", "Subject:\nTo: c@d\n\nB\n",
         "Subject: [SPAM]\nTo: c@d\n" + marks + "\nB\n"},
        {"empty Subject with a blank", "Subject: \n\nB\n", "Subject: [SPAM]\n" + marks + "\nB\n"},
        {"name in any case, blanks before the colon", "SUBJECT : hi\n\nB\n",
         "SUBJECT : [SPAM] hi\n" + marks + "\nB\n"},
        {"only the first Subject", "Subject: one\nSubject: two\n\nB\n",
         "Subject: [SPAM] one\nSubject: two\n" + marks + "\nB\n"},
        {"a Subject in the body is not touched", "To: c@d\n\nSubject: not a header\n",
         "To: c@d\nSubject: [SPAM]\n" + marks + "\nSubject: not a header\n"},
        {"headers only", "Subject: x\nTo: c@d\n", "Subject: [SPAM] x\nTo: c@d\n" + marks},
        {"headers only, last line unended", "Subject: x\r\nTo: c@d",
         "Subject: [SPAM] x\r\nTo: c@d\r\n" + crlfMarks},
        {"empty Subject at the very end", "Subject:", "Subject: [SPAM]\n" + marks},
        {"no separator: the first line that is no field starts the body",
         "Subject: x\nthis is the body\n", "Subject: [SPAM] x\n" + marks + "this is the body\n"},
        {"no header at all", "\nBody\n", "Subject: [SPAM]\n" + marks + "\nBody\n"},
        {"empty message", "", "Subject: [SPAM]\n" + marks},
        {"bare CR is text, not a line break", "Subject: a\rb\n\nB\n",
         "Subject: [SPAM] a\rb\n" + marks + "\nB\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tagged(row.message), row.expected);
    }
}

TEST(SpamTaggerImplTest, AMarkTheMessageCarriesIsNotAddedAgain) {
    // Existing YES fields count in any letter case and across folding. NO fields do not count, so
    // ours go after them. The prefix counts only at the very start of the Subject text.
    const Row rows[] = {
        {"all three marks", "Subject: [SPAM] x\nX-Spam-Flag: YES\nX-Spam-Status: Yes\n\nB\n",
         "Subject: [SPAM] x\nX-Spam-Flag: YES\nX-Spam-Status: Yes\n\nB\n"},
        {"another filter's fields, any case and folding",
         "Subject: x\nx-spam-flag:  yes \nX-Spam-Status: YES, score=9.1\n\trequired=5\n\nB\n",
         "Subject: [SPAM] x\nx-spam-flag:  yes \nX-Spam-Status: YES, "
         "score=9.1\n\trequired=5\n\nB\n"},
        {"fields that say no stay, ours go beside them",
         "Subject: [SPAM] x\nX-Spam-Flag: NO\nX-Spam-Status: No, score=0\n\nB\n",
         "Subject: [SPAM] x\nX-Spam-Flag: NO\nX-Spam-Status: No, score=0\n"
         "X-Spam-Flag: YES\nX-Spam-Status: Yes\n\nB\n"},
        {"a prefix elsewhere in the Subject does not count", "Subject: Re: [SPAM] x\n\nB\n",
         "Subject: [SPAM] Re: [SPAM] x\nX-Spam-Flag: YES\nX-Spam-Status: Yes\n\nB\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tagged(row.message), row.expected);
        // Tagging the expected output again must leave it unchanged.
        EXPECT_EQ(tagged(row.expected), row.expected) << "tagging twice is tagging once";
    }
}

TEST(SpamTaggerImplTest, InsertionsComeInOrderAndOnlyAddBytes) {
    const std::string message = "Subject: x\r\nTo: y\r\n\r\nbody";
    const auto marks = SpamTaggerImpl().spamMarks(message);
    ASSERT_EQ(marks.size(), 2u);
    // Offset 9 is just past "Subject: ", so the prefix lands before "x".
    EXPECT_EQ(marks[0], (util::tagging::TagInsertion{9, "[SPAM] "}));
    // The fields go at the start of the blank separator line, just after the CR LF that ends the
    // last header.
    EXPECT_EQ(marks[1].offset, message.find("\r\n\r\n") + 2);
}

}  // namespace
