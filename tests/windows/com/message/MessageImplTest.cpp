/*
 * Checks MessageImpl, which parses raw message bytes into decoded wide-string headers, text and
 * HTML bodies and attachment names, and writes the message back out through getMessageStream.
 * Messages come from a test corpus through corpusMessage. The tests cover encoded words and
 * charsets, the optional text body built from HTML, emptying and removing attachments, setting a
 * new Subject, and an exact round trip of an unchanged message. Unparsable input raises one report
 * of false and leaves an empty message on which later changes have no visible effect.
 */
#include "windows/com/message/MessageImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "support/Corpora.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using tests::support::corpusMessage;
using windows::com::message::MessageImpl;

struct HeaderRow {
    const char* name;
    const char* file;
    std::wstring from, to, subject, sender, replyTo;
};

TEST(MessageImplTest, HeadersComeDecoded) {
    const HeaderRow rows[] = {
        {"plain", "plain/simple-lf.eml", L"Alice Martin <alice@example.org>",
         L"Bob Stone <bob@example.net>, carol@example.net", L"Minutes of Tuesday's meeting",
         L"list-owner@example.org", L"team@example.org"},
        {"encoded words in three charsets", "encodings/encoded-words.eml",
         L"Andr\u00e9 Dupont <andre@example.fr>", L"\u0418\u0432\u0430\u043d <ivan@example.ru>",
         L"\u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9", L"", L""},
        {"KOI8-R subject", "encodings/base64-koi8.eml", L"Olga <olga@example.ru>",
         L"petr@example.ru", L"\u041f\u0440\u0438\u0432\u0435\u0442", L"", L""},
        {"raw 8-bit subject", "broken/eight-bit-and-zero.eml", L"mallory@example.com",
         L"victim@example.net", L"R\u00e9sum\u00e9 \u00ff\u00fe in raw 8-bit", L"", L""},
    };
    for (const HeaderRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Created for each row so that parsing each message is shown to raise no reports.
        tests::fakes::RecordingAssertionReporter assertions;
        const MessageImpl message(corpusMessage(row.file));
        EXPECT_EQ(message.getFrom(), row.from);
        EXPECT_EQ(message.getTo(), row.to);
        EXPECT_EQ(message.getSubject(), row.subject);
        EXPECT_EQ(message.getSender(), row.sender);
        EXPECT_EQ(message.getReplyTo(), row.replyTo);
        EXPECT_THAT(assertions.expressions(), IsEmpty());
    }
}

TEST(MessageImplTest, BodiesHaveTransferEncodingAndCharsetUndone) {
    EXPECT_EQ(MessageImpl(corpusMessage("encodings/encoded-words.eml")).getTextBody(),
              L"Un caf\u00e9 cr\u00e8me, s'il vous pla\u00eet.\n");
    EXPECT_EQ(MessageImpl(corpusMessage("encodings/base64-koi8.eml")).getTextBody(),
              L"\u041f\u0440\u0438\u0432\u0435\u0442 \u0441\u043e \u0434\u0430\u0447\u0438");

    const MessageImpl alternative(corpusMessage("html/alternative.eml"));
    EXPECT_EQ(alternative.getTextBody(), L"The photos are online now.\n");
    EXPECT_EQ(alternative.getHtmlBody(), L"<p>The photos are <b>online</b> now.</p>\n");
    EXPECT_THAT(alternative.getAttachmentNames(), IsEmpty());
}

TEST(MessageImplTest, HtmlOnlyMessageGivesTextOnlyWhenAskedTo) {
    MessageImpl message(corpusMessage("html/html-only.eml"));
    // Without auto-generation, a message with only an HTML body has an empty text body.
    EXPECT_EQ(message.getTextBody(), L"");
    EXPECT_THAT(message.getHtmlBody(), HasSubstr(L"<script>var tracking = \"hidden\";"));

    message.setAutoGenerateTextBody(true);
    // No title, style or script; entities decoded; blocks and <br> on lines of their own.
    EXPECT_EQ(message.getTextBody(),
              L"Autumn offers\nSave 20\u00a0% on boots & coats.\nValid until Sunday\n"
              L"while stock lasts\nBoots\nCoats");

    // A plain body is never replaced by the HTML's text.
    MessageImpl alternative(corpusMessage("html/alternative.eml"));
    alternative.setAutoGenerateTextBody(true);
    EXPECT_EQ(alternative.getTextBody(), L"The photos are online now.\n");
}

TEST(MessageImplTest, AttachmentsAreMarkedOrNamedPartsInOrder) {
    const MessageImpl message(corpusMessage("attachments/mixed.eml"));
    // The inline PNG counts for its name; the nameless attachment is skipped.
    EXPECT_THAT(message.getAttachmentNames(),
                ElementsAre(L"report.pdf", L"logo.png", L"\u00e9t\u00e9.txt"));
    // The attachments add nothing to the text body.
    EXPECT_EQ(message.getTextBody(), L"Ivan, the report and two pictures are attached.\n");
    EXPECT_THAT(MessageImpl(corpusMessage("plain/simple-lf.eml")).getAttachmentNames(), IsEmpty());
}

TEST(MessageImplTest, EmptyingAttachmentsKeepsTheirHeadersAndDropsTheirContent) {
    const std::string original = corpusMessage("attachments/mixed.eml");
    MessageImpl message(original);
    message.emptyAttachments();
    // Only attachment content is dropped. Part headers, including the encoded filename parameter
    // and the transfer encoding, must survive along with the body text.
    const std::string written = message.getMessageStream();

    for (const char* kept :
         {"Content-Disposition: attachment; filename=\"report.pdf\"", "X-Attachment-Id: f_001",
          "Content-Type: image/png; name=\"logo.png\"", "filename*=UTF-8''%C3%A9t%C3%A9.txt",
          "Content-Transfer-Encoding: base64", "Ivan, the report and two pictures are attached."}) {
        EXPECT_THAT(written, HasSubstr(kept));
    }
    // These fragments of the attachment contents must not appear in the written message.
    for (const char* gone : {"JVBERi0x", "iVBORw0KGgo", "c2VjcmV0IGJ5dGVz", "attachedwordzzz"}) {
        EXPECT_THAT(written, Not(HasSubstr(gone)));
    }
    // Emptied attachments still report their names in the same order.
    EXPECT_THAT(message.getAttachmentNames(),
                ElementsAre(L"report.pdf", L"logo.png", L"\u00e9t\u00e9.txt"));
}

/// `message` with every LF turned into CR LF.
std::string withCrlf(const std::string& message) {
    // The multipart CR LF row gets its bytes by running the LF corpus file through this helper.
    std::string converted;
    for (const char byte : message) {
        if (byte == '\n') {
            converted.push_back('\r');
        }
        converted.push_back(byte);
    }
    return converted;
}

TEST(MessageImplTest, UnchangedMessageIsWrittenBackByteForByteWithItsLineEnds) {
    const std::string mixed = corpusMessage("attachments/mixed.eml");
    const struct {
        const char* name;
        std::string message;
    } rows[] = {
        {"LF", corpusMessage("plain/simple-lf.eml")},
        {"CR LF", corpusMessage("plain/simple-crlf.eml")},
        {"multipart, LF", mixed},
        {"multipart with preamble, CR LF", withCrlf(mixed)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing and writing with no change in between must reproduce the input exactly, preamble
        // and line endings included.
        EXPECT_EQ(MessageImpl(row.message).getMessageStream(), row.message);
    }
    // Emptying a message without attachments changes nothing.
    MessageImpl plain(corpusMessage("plain/simple-crlf.eml"));
    plain.emptyAttachments();
    EXPECT_EQ(plain.getMessageStream(), corpusMessage("plain/simple-crlf.eml"));
}

TEST(MessageImplTest, RemovingAttachmentsLeavesTheBody) {
    MessageImpl message(corpusMessage("attachments/mixed.eml"));
    message.removeAttachments();
    const std::string written = message.getMessageStream();
    // Unlike emptying, removal drops whole parts, so neither the filename nor the part's content
    // type remains.
    EXPECT_THAT(message.getAttachmentNames(), IsEmpty());
    EXPECT_THAT(written, Not(HasSubstr("report.pdf")));
    EXPECT_THAT(written, Not(HasSubstr("application/octet-stream")));
    EXPECT_EQ(message.getTextBody(), L"Ivan, the report and two pictures are attached.\n");
}

TEST(MessageImplTest, NewSubjectIsReadBackAndWrittenEncoded) {
    MessageImpl message(corpusMessage("plain/simple-lf.eml"));
    message.setSubject(L"[SPAM] Gr\u00fc\u00dfe");
    // The getter returns the text as it was set, while the written header keeps the ASCII prefix
    // plain and encodes the rest. Reparsing shows that it decodes back.
    EXPECT_EQ(message.getSubject(), L"[SPAM] Gr\u00fc\u00dfe");
    const std::string written = message.getMessageStream();
    EXPECT_THAT(written, HasSubstr("Subject: [SPAM] =?"));
    EXPECT_EQ(MessageImpl(written).getSubject(), L"[SPAM] Gr\u00fc\u00dfe");
}

TEST(MessageImplTest, UnreadableBytesReportFalseAndLeaveAnEmptyMessage) {
    tests::fakes::RecordingAssertionReporter assertions;
    MessageImpl message(corpusMessage("broken/not-a-message.eml"));
    // The unreadable input raises exactly one report, and its expression is the bare false.
    EXPECT_THAT(assertions.expressions(), ElementsAre("false"));
    message.setAutoGenerateTextBody(true);
    // Each change is applied to the empty result, and none may fail or give the message any
    // content.
    message.emptyAttachments();
    message.removeAttachments();
    message.setSubject(L"ignored");
    EXPECT_EQ(message.getTo() + message.getFrom() + message.getSubject() + message.getSender() +
                  message.getReplyTo() + message.getTextBody() + message.getHtmlBody(),
              L"");
    EXPECT_THAT(message.getAttachmentNames(), IsEmpty());
    EXPECT_EQ(message.getMessageStream(), "");
}

TEST(MessageImplTest, NoBytesAreAnEmptyMessageWithoutReport) {
    tests::fakes::RecordingAssertionReporter assertions;
    // Empty input does not count as unreadable: there is no report, and subject and output are
    // both empty.
    const MessageImpl message("");
    EXPECT_EQ(message.getSubject(), L"");
    EXPECT_EQ(message.getMessageStream(), "");
    EXPECT_THAT(assertions.expressions(), IsEmpty());
}

}  // namespace
