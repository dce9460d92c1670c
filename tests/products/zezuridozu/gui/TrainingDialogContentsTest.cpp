/*
 * Exercises TrainingDialogContents without any window: the percentage texts and the Enter rule for
 * a shown value, the fields taken from a parsed MessageImpl, wide-to-UTF-8 page texts, the joining
 * of attachment names, and the cutting of long bodies. Every test walks a Row table. SCOPED_TRACE
 * names the row, so a failure says which case broke and the loop still checks the rest.
 */
#include "products/zezuridozu/gui/TrainingDialogContents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Corpora.h"
#include "windows/com/message/MessageImpl.h"

namespace {

using products::zezuridozu::gui::TrainingDialogContents;

// The rows fix the arithmetic. The spam figure is shown times 100, truncated toward zero and shown
// as 0 when negative. The ordinary figure is 100 minus that truncated value, also floored at 0.
// For 0.374 that gives 37 and 63, not 62 from (1 - 0.374) * 100. For -0.8333 it gives -83, so spam
// shows 0 and ordinary shows 100 + 83 = 183. The huge rows show the whole percentage held to a
// million either way: 1e300 gives 1000000, and -1e300 gives 100 + 1000000.
TEST(TrainingDialogContentsTest, PercentagesTruncateTowardZeroAndNeverShowANegative) {
    struct Row {
        const char* name;
        double shown;
        const char* spam;
        const char* ordinary;
    };
    const Row rows[] = {
        {"fraction truncated", 0.374, "(37%)", "(63%)"},
        {"one", 1.0, "(100%)", "(0%)"},
        {"zero", 0.0, "(0%)", "(100%)"},
        {"just under one", 0.999, "(99%)", "(1%)"},
        {"half", 0.5, "(50%)", "(50%)"},
        {"above one", 1.4, "(140%)", "(0%)"},
        {"negative, truncated toward zero", -0.8333, "(0%)", "(183%)"},
        {"binary just below a whole percent", 0.29, "(29%)", "(71%)"},
        {"negative just beyond a whole percent", -0.29, "(0%)", "(129%)"},
        {"not a number", std::nan(""), "(0%)", "(100%)"},
        {"huge", 1.0e300, "(1000000%)", "(0%)"},
        {"hugely negative", -1.0e300, "(0%)", "(1000100%)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrainingDialogContents::spamPercentageText(row.shown), row.spam);
        EXPECT_EQ(TrainingDialogContents::ordinaryPercentageText(row.shown), row.ordinary);
    }
}

// Enter means spam only when the shown value is strictly above 0.5. Exactly 0.5 and NaN both
// answer ordinary, because any comparison with NaN is false.
TEST(TrainingDialogContentsTest, EnterAnswersSpamOnlyAboveOneHalf) {
    struct Row {
        const char* name;
        double shown;
        bool spam;
    };
    const Row rows[] = {
        {"exactly one half", 0.5, false},
        {"just above", 0.51, true},
        {"smallest step above", std::nextafter(0.5, 1.0), true},
        {"below", 0.49, false},
        {"above one", 1.4, true},
        {"negative", -0.8, false},
        {"not a number", std::nan(""), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrainingDialogContents::enterAnswersSpam(row.shown), row.spam);
    }
}

// Each row is built with the same value, 0.374, so the stored percentages and shownValue are
// checked on every kind of message. Header and body text must stay literal: "&amp;" and tags pass
// through unescaped.
TEST(TrainingDialogContentsTest, ShowsTheFieldsOfTheMessage) {
    struct Row {
        const char* name;
        std::string message;
        const char* from;
        const char* to;
        const char* subject;
        const char* bodyPart;  // a piece the body must hold
        const char* attachments;
    };
    const Row rows[] = {
        {"attachments in message order, nameless one left out",
         tests::support::corpusMessage("attachments/mixed.eml"), "Heidi <heidi@example.org>",
         "ivan@example.org", "Quarterly report and pictures", "the report and two pictures",
         "report.pdf; logo.png; \xC3\xA9t\xC3\xA9.txt"},
        {"HTML only: text derived from it", tests::support::corpusMessage("html/html-only.eml"),
         "Shop News <news@shop.example>", "reader@example.net", "Autumn offers", "boots & coats",
         ""},
        {"markup in headers stays text",
         "From: <img src=x onerror=alert(1)>\nTo: \"</textarea><b>\" <a@b.c>\n"
         "Subject: <script>alert('x')</script> &amp;\n\n<p>hi</p>\n",
         "<img src=x onerror=alert(1)>", "\"</textarea><b>\" <a@b.c>",
         "<script>alert('x')</script> &amp;", "<p>hi</p>", ""},
        {"empty message", "", "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The raw text is parsed per row; the empty string must give empty fields rather than
        // fail.
        windows::com::message::MessageImpl message(row.message);
        const TrainingDialogContents contents(message, 0.374);
        EXPECT_EQ(contents.from(), row.from);
        EXPECT_EQ(contents.to(), row.to);
        EXPECT_EQ(contents.subject(), row.subject);
        // The body is matched on a piece, since HTML-only mail yields derived text. For the empty
        // row the piece is "", which find locates at 0 in any string.
        EXPECT_NE(contents.body().find(row.bodyPart), std::string::npos) << contents.body();
        EXPECT_EQ(contents.attachments(), row.attachments);
        EXPECT_EQ(contents.spamPercentage(), "(37%)");
        EXPECT_EQ(contents.ordinaryPercentage(), "(63%)");
        EXPECT_EQ(contents.shownValue(), 0.374);
    }
}

// Wide text becomes UTF-8, and a zero character or a lone surrogate value each become U+FFFD (EF
// BF BD). The literal is split before "b" because "\xBDb" would be read as one longer hex escape.
TEST(TrainingDialogContentsTest, PageTextsAreUtf8WithoutZeroCharacters) {
    struct Row {
        const char* name;
        std::wstring text;
        std::string shown;
    };
    const Row rows[] = {
        {"plain", L"plain", "plain"},
        {"accents", L"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
        {"zero character", std::wstring(L"a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"lone surrogate value", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrainingDialogContents::pageText(row.text), row.shown);
    }
    EXPECT_EQ(TrainingDialogContents::joinAttachmentNames({}), "");
    // joinAttachmentNames keeps empty names as empty slots between the separators. The nameless
    // attachment in the mixed message is therefore dropped before the names reach it.
    EXPECT_EQ(TrainingDialogContents::joinAttachmentNames({L"a", L"", L"c"}), "a; ; c");
}

// A body of up to BODY_SHOWN_BYTES is shown whole. A longer one is cut and followed by a note
// counting the bytes left out.
TEST(TrainingDialogContentsTest, LongBodiesAreCutAtACharacter) {
    // From the last row, 5242880 minus 4980736 puts the limit at 262144 bytes.
    constexpr std::size_t limit = TrainingDialogContents::BODY_SHOWN_BYTES;
    const std::string accent = "\xC3\xA9";
    struct Row {
        const char* name;
        std::string body;
        std::string shownStart;
        const char* note;  // empty: shown whole
    };
    const Row rows[] = {
        {"at the limit", std::string(limit, 'a'), std::string(limit, 'a'), ""},
        {"one byte over", std::string(limit + 1, 'a'), std::string(limit, 'a'),
         "\n\n[1 more bytes of this message are not shown]"},
        {"a character across the limit", std::string(limit - 1, 'a') + accent + "bc",
         std::string(limit - 1, 'a'), "\n\n[4 more bytes of this message are not shown]"},
        {"five megabytes", std::string(5 << 20, 'x'), std::string(limit, 'x'),
         "\n\n[4980736 more bytes of this message are not shown]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrainingDialogContents::shownBody(row.body), row.shownStart + row.note);
    }
}

}  // namespace
