/*
 * Checks that readCorpusOrder parses index, label and path lines split by tabs, keeps file order,
 * and rejects other shapes with an error naming file and line.
 */
#include "corpus/CorpusOrder.h"

#include <gtest/gtest.h>

#include "exceptions/IllegalArgumentException.h"
#include "fakes/RecordingAssertionReporter.h"
#include "io/file/CouldNotLoadFileException.h"
#include "support/TemporaryDirectory.h"

namespace {

using tools::corpus::readCorpusOrder;

TEST(CorpusOrderTest, ReadsLabelledPathsInFileOrder) {
    tests::support::TemporaryDirectory folder;
    // The blank line is skipped, a path may hold spaces, and the last line needs no line end,
    // giving three entries.
    folder.write("order.tsv",
                 "7\tspam\tspam-1/00007.txt\n\n"
                 "3\tham\teasy-ham-1/a name with blanks.txt\n"
                 "12\tham\thard-ham-1/last-without-line-end.txt");
    const auto entries = readCorpusOrder(folder.file("order.tsv"));
    ASSERT_EQ(entries.size(), 3u);
    // The index stays text, exactly as written.
    EXPECT_EQ(entries[0].index, "7");
    EXPECT_TRUE(entries[0].spam);
    EXPECT_EQ(entries[0].path, "spam-1/00007.txt");
    EXPECT_FALSE(entries[1].spam);
    EXPECT_EQ(entries[1].path, "easy-ham-1/a name with blanks.txt");
    EXPECT_EQ(entries[2].path, "hard-ham-1/last-without-line-end.txt");
}

TEST(CorpusOrderTest, NamesTheLineOfAnotherShape) {
    struct Row {
        const char* name;
        std::string secondLine;
    };
    const Row rows[] = {
        {"label neither ham nor spam", "1\tgood\teasy-ham-1/a.txt"},
        {"no path", "1\tham"},
        {"empty path", "1\tspam\t"},
        {"blanks instead of tabs", "1 ham easy-ham-1/a.txt"},
    };
    tests::support::TemporaryDirectory folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rewriting the same file each round keeps the expected path in the message the same.
        folder.write("order.tsv", "0\tham\teasy-ham-1/b.txt\n" + row.secondLine + "\n");
        try {
            readCorpusOrder(folder.file("order.tsv"));
            ADD_FAILURE() << "accepted";
        } catch (const exceptions::IllegalArgumentException& exception) {
            EXPECT_EQ(exception.getMessage(),
                      folder.file("order.tsv") + ":2: expected INDEX<TAB>ham|spam<TAB>PATH");
        }
    }
}

TEST(CorpusOrderTest, AMissingOrderIsAFileError) {
    tests::fakes::RecordingAssertionReporter assertions;
    tests::support::TemporaryDirectory folder;
    // The file is never written, so loading fails with a file error rather than a format error.
    EXPECT_THROW(readCorpusOrder(folder.file("missing.tsv")), io::file::CouldNotLoadFileException);
}

}  // namespace
