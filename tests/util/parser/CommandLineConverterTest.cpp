/*
 * Checks that CommandLineConverter splits a line into arguments at blanks outside double quotes
 * and rejects an odd number of quotes with a message naming the line. It must also undo
 * windows::file::joinCommandLine. CommandLine is then expected to hold the same split as a count,
 * an argv-style array ending in a null pointer, and the untouched raw text.
 */
#include "util/parser/CommandLineConverter.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "util/parser/CommandLine.h"
#include "util/parser/CommandLineConverterException.h"
#include "windows/file/ProcessPaths.h"

namespace {

using util::parser::CommandLine;
using util::parser::CommandLineConverter;
using util::parser::CommandLineConverterException;
using Arguments = std::vector<std::string>;

TEST(CommandLineConverterTest, SplitsAtBlanksOutsideDoubleQuotes) {
    struct Row {
        const char* name;
        std::string commandLine;
        Arguments arguments;
    };
    // Only the space separates arguments. A tab stays inside its argument, a backslash is kept and
    // does not escape the quote after it, and quotes are removed wherever they stand in a word.
    const Row rows[] = {
        {"quoted path with a blank, then -minimized",
         "\"C:\\Program Files\\Zorbel\\zorbel.exe\" -minimized",
         {"C:\\Program Files\\Zorbel\\zorbel.exe", "-minimized"}},
        {"runs of blanks give no empty arguments", "  a   b  ", {"a", "b"}},
        {"a pair of quotes is one empty argument", "a \"\" b", {"a", "", "b"}},
        {"a quoted part joins the word it stands in", "a\"b c\"d", {"ab cd"}},
        {"tabs and backslashes are ordinary", "a\tb c\\\"d e\"", {"a\tb", "c\\d e"}},
        {"several quoted parts in one word", "\"a b\"\"c d\"e", {"a bc de"}},
        {"empty line", "", {}},
        {"blanks only", "   ", {}},
    };
    // The reporter must stay empty, so no row, the empty line included, trips an internal check.
    tests::fakes::RecordingAssertionReporter assertions;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommandLineConverter::convert(row.commandLine), row.arguments);
    }
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST(CommandLineConverterTest, AnUnmatchedDoubleQuoteNamesTheLineWithItsAppendedBlank) {
    // Each line has an odd number of quotes, whether the lone quote opens the line, follows a
    // closed pair or sits between words.
    for (const std::string commandLine : {"\"", "a \"b", "\"a b\" c\"", "a\"b\"c\"d e"}) {
        SCOPED_TRACE(commandLine);
        try {
            CommandLineConverter::convert(commandLine);
            ADD_FAILURE() << "no exception";
        } catch (const CommandLineConverterException& exception) {
            EXPECT_EQ(exception.getMessage(),
                      "Unmatched \" found when parsing command line: " + commandLine + " ");
        }
    }
}

TEST(CommandLineConverterTest, JoinedProcessArgumentsSplitBackUnchanged) {
    // The cases hold an empty argument, one of blanks only, blanks inside a path, a tab and a
    // backslash. Each must survive quoting by joinCommandLine and splitting back.
    const std::vector<Arguments> cases = {
        {"/usr/bin/zorbel-spam", "-minimized"},
        {"/home/me/My Programs/zorbel", "a b", "", "  ", "x"},
        {"prog", "tab\there", "back\\slash", "-"},
    };
    for (const Arguments& arguments : cases) {
        SCOPED_TRACE(windows::file::joinCommandLine(arguments));
        EXPECT_EQ(CommandLineConverter::convert(windows::file::joinCommandLine(arguments)),
                  arguments);
    }
}

TEST(CommandLineTest, HoldsCountNullTerminatedArrayAndRawText) {
    const std::string raw = "\"/opt/my apps/zorbel\" -minimized";
    CommandLine commandLine(raw);
    ASSERT_EQ(commandLine.getArgumentCount(), 2);
    EXPECT_STREQ(commandLine.getArguments()[0], "/opt/my apps/zorbel");
    EXPECT_STREQ(commandLine.getArguments()[1], "-minimized");
    // The array has one slot more than the count, holding nullptr as its end marker.
    EXPECT_EQ(commandLine.getArguments()[2], nullptr);
    EXPECT_EQ(commandLine.getRawText(), raw);
}

TEST(CommandLineTest, EmptyArgumentIsAnEmptyString) {
    CommandLine commandLine("prog \"\"");
    ASSERT_EQ(commandLine.getArgumentCount(), 2);
    EXPECT_STREQ(commandLine.getArguments()[1], "");
}

TEST(CommandLineTest, OddNumberOfDoubleQuotesFailsConstruction) {
    // The unmatched quote makes construction itself throw, so no CommandLine exists to query.
    EXPECT_THROW(CommandLine("prog \"-minimized"), CommandLineConverterException);
}

}  // namespace
