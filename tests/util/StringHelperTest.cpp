/*
 * Checks three things: StringHelper::replace, which edits the text in place and returns how many
 * matches it replaced; toWideString under an explicitly chosen locale; and the number formatting
 * in util/Helpers. A recording reporter catches assertions raised by the helpers, so a test can
 * check that one fired and that the call still went on.
 */
#include "util/StringHelper.h"

#include <gtest/gtest.h>

#include <clocale>

#include "fakes/RecordingAssertionReporter.h"
#include "util/Helpers.h"
#include "util/StringHelperException.h"

namespace {

using util::StringHelper;

TEST(StringHelperTest, ReplaceCountsAndNeverSearchesAReplacementAgain) {
    struct Row {
        const char* name;
        std::string text;
        std::string search;
        std::string replacement;
        std::string expected;
        int count;
    };
    const Row rows[] = {
        {"growing replacement", "aaa", "a", "aa", "aaaaaa", 3},
        {"absent search text", "hello", "x", "y", "hello", 0},
        {"removal", "\"C:\\a b\\c\"", "\"", "", "C:\\a b\\c", 2},
        {"longer search", "abcabcab", "abc", "-", "--ab", 2},
        {"empty search text", "abc", "", "x", "abc", 0},
        {"empty search text in empty text", "", "", "x", "", 0},
    };
    // After each match the search resumes past the inserted text. So "aa" replacing "a" in "aaa"
    // gives six a's and a count of three, without looping. An empty search text replaces nothing
    // and counts zero.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        EXPECT_EQ(StringHelper::replace(text, row.search, row.replacement), row.count);
        EXPECT_EQ(text, row.expected);
    }
}

TEST(StringHelperTest, ReplaceInTextWithAZeroByteAssertsAndStillReplaces) {
    tests::fakes::RecordingAssertionReporter assertions;
    std::string text("a\0a", 3);
    EXPECT_EQ(StringHelper::replace(text, "a", "b"), 2);
    EXPECT_EQ(assertions.expressions(),
              std::vector<std::string>{
                  "find(replaceIn.begin(), replaceIn.end(), '\\0') == replaceIn.end()"});
}

TEST(StringHelperTest, WideStringFollowsTheLocaleAndRefusesBrokenSequences) {
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_EQ(StringHelper::toWideString("Gr\xc3\xbc\xc3\x9f"
                                         "e"),
              L"Gr\u00fc\u00dfe");
    try {
        // The input ends in the middle of a multibyte sequence, so the conversion cannot tell its
        // length.
        StringHelper::toWideString("bad \xc3");
        ADD_FAILURE() << "no exception";
    } catch (const util::StringHelperException& exception) {
        EXPECT_EQ(exception.getMessage(),
                  "Could get the length of the corresponding wide string for 'bad \xc3'.");
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(HelpersTest, NumbersAreFormattedWithTheirConversion) {
    EXPECT_EQ(util::toString(4294967295u), "4294967295");
    EXPECT_EQ(util::toString(-17), "-17");
    // formatNumber takes a printf-style format, here zero-padding to five digits.
    EXPECT_EQ(util::formatNumber(42, "%05d"), "00042");
}

}  // namespace
