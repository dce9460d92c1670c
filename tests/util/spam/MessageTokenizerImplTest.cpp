/*
 * Checks that MessageTokenizerImpl cuts text into runs of token bytes (letters, digits, the
 * punctuation "!,.:;?" and byte 255) and drops runs longer than MAX_TOKEN_LENGTH. It is first
 * checked on hand-picked rows, then against util::parser::StringTokenizerImpl over random texts.
 * The plain tokenizer's counting and its behaviour past the last token are checked at the end.
 */
#include "util/spam/MessageTokenizerImpl.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string_view>

#include "fakes/RecordingAssertionReporter.h"
#include "util/parser/StringTokenizerImpl.h"
#include "util/spam/SpamConstants.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(MessageTokenizerImplTest, CutsTextIntoRunsOfTokenBytes) {
    struct Row {
        const char* name;
        std::string text;
        Tokens expected;
    };
    const std::string letters29(29, 'x');
    // The rows place the length limit between 29 and 30 bytes. A longer run vanishes whole rather
    // than being cut, while the tokens around it stay. The bytes of a UTF-8 letter are delimiters,
    // so "cafés" splits in two.
    const Row rows[] = {
        {"punctuation kept, dollar and blank split",
         "Buy now!!! Only $9.99, click: here.",
         {"Buy", "now!!!", "Only", "9.99,", "click:", "here."}},
        {"empty text", "", {}},
        {"white space only", " \t\r\n  \n", {}},
        {"29 letters are a token", letters29, {letters29}},
        {"30 letters vanish, neighbours stay", "a " + std::string(30, 'y') + " b", {"a", "b"}},
        {"zero byte splits", std::string("a\0b", 3), {"a", "b"}},
        {"byte 255 is a token byte",
         "a\xff"
         "b",
         {"a\xff"
          "b"}},
        {"byte 254 splits",
         "a\xfe"
         "b",
         {"a", "b"}},
        {"case and repetition kept", "Ab ab AB ab", {"Ab", "ab", "AB", "ab"}},
        {"header names and addresses",
         "From: joe@mail.example.com;",
         {"From:", "joe", "mail.example.com;"}},
        {"8-bit letters are delimiters", "caf\xc3\xa9s ok?", {"caf", "s", "ok?"}},
    };
    const util::spam::MessageTokenizerImpl tokenizer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tokenizer.tokenize(row.text), row.expected);
    }
    EXPECT_EQ(tokenizer.getName(), "words_and_punctuation");
}

TEST(MessageTokenizerImplTest, SplitsLikeAStringTokenizerOverTheDelimiterBytes) {
    // Every byte but letters, digits, "!,.:;?" and byte 255 delimits. Random
    // texts of every length around the 64-byte blocks the tokenizer reads,
    // mostly token bytes and some any byte, must split as the plain
    // tokenizer splits them.
    std::string delimiters;
    // The loop stops below 255, so byte 255 is left out of the delimiters and stays a token byte,
    // as in the tokenizer.
    for (int byte = 0; byte < 255; ++byte) {
        if (!std::isalnum(byte) && std::string_view("!,.:;?").find(static_cast<char>(byte)) ==
                                       std::string_view::npos) {
            delimiters.push_back(static_cast<char>(byte));
        }
    }
    const std::string tokenBytes = "aZ09!,.:;?\xff";
    // The fixed seed makes every run draw the same texts, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    const util::spam::MessageTokenizerImpl tokenizer;
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 300, ' ');
        // The richer odd rounds draw about nine token bytes in ten, which gives runs long enough
        // to pass the length limit.
        const unsigned tokenByteTenths = round % 2 == 0 ? 5 : 9;  // every other text has long runs
        for (char& byte : text) {
            // The other draws may be any byte, token byte or not, so delimiters of every value
            // appear.
            byte = random() % 10 < tokenByteTenths ? tokenBytes[random() % tokenBytes.size()]
                                                   : static_cast<char>(random() % 256);
        }
        Tokens expected;
        util::parser::StringTokenizerImpl reference(text, delimiters);
        while (reference.hasMoreTokens()) {
            std::string token = reference.nextToken();
            // The reference keeps long tokens, so the length limit is applied here to match what
            // MessageTokenizerImpl drops.
            if (token.size() <= util::spam::MAX_TOKEN_LENGTH) {
                expected.push_back(token);
            }
        }
        ASSERT_EQ(tokenizer.tokenize(text), expected) << "round " << round;
    }
}

TEST(StringTokenizerImplTest, CountsWhatIsLeftAndAssertsWhenAskedPastTheEnd) {
    tests::fakes::RecordingAssertionReporter assertions;
    // The 16 bytes use the zero byte and the blank as delimiters, so leading, doubled and trailing
    // delimiters still give just three tokens.
    util::parser::StringTokenizerImpl tokenizer(std::string("\0one\0\0two three\0", 16),
                                                std::string(" \0", 2));
    // countTokens counts only the tokens not yet returned.
    EXPECT_EQ(tokenizer.countTokens(), 3u);
    EXPECT_EQ(tokenizer.nextToken(), "one");
    EXPECT_EQ(tokenizer.countTokens(), 2u);
    EXPECT_EQ(tokenizer.nextToken(), "two");
    EXPECT_EQ(tokenizer.nextToken(), "three");
    EXPECT_EQ(tokenizer.countTokens(), 0u);
    EXPECT_FALSE(tokenizer.hasMoreTokens());
    EXPECT_TRUE(assertions.reports().empty());

    // Asking past the last token returns an empty string and reports the hasMoreTokens() check.
    EXPECT_EQ(tokenizer.nextToken(), "");
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"hasMoreTokens()"});
}

}  // namespace
