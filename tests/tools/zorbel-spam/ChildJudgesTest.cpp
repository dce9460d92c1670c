/*
 * Runs tools::judgeInChildren over generated file names and checks what reaches the delivery
 * callback. The judging function is called with a file's index, and its Classified result is
 * handed to the callback with that same index. The first test recomputes each result in the
 * callback to see that it crossed over intact and that indices arrive as 0, 1, 2 and so on. The
 * second test breaks the run at one file, by throwing, by killing the judging process or by
 * exiting it, and then checks the error text and how many results were delivered first.
 */
#include "ChildJudges.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tools::Classified;
using util::spam::SpamCategory;

// The names are only labels; judging works from the index alone.
std::vector<std::string> fileNames(std::size_t count) {
    std::vector<std::string> files;
    for (std::size_t index = 0; index < count; ++index) {
        files.push_back("message-" + std::to_string(index));
    }
    return files;
}

/// A judgement that tells which file it was made for, and a failure for
/// every seventh file, so that both kinds of result travel back.
Classified judgeByIndex(std::size_t index) {
    Classified classified;
    if (index % 7 == 3) {
        classified.failure = "cannot read file " + std::to_string(index);
    } else {
        // Dividing by 1024 is exact in a double, so the probabilities can be compared with
        // EXPECT_EQ.
        classified.judgement = {static_cast<double>(index) / 1024.0,
                                index % 2 == 0 ? SpamCategory::Spam : SpamCategory::Uncertain};
    }
    return classified;
}

TEST(ChildJudgesTest, ResultsComeBackInFileOrder) {
    for (const unsigned children : {2U, 3U, 5U}) {
        // With 2 files and 3 or 5 children there are more children than files; 3000 files give
        // each child many.
        for (const std::size_t count : {2UL, 4UL, 3000UL}) {
            SCOPED_TRACE(std::to_string(children) + " children, " + std::to_string(count) + " files");
            const std::vector<std::string> files = fileNames(count);
            std::vector<std::size_t> delivered;
            ASSERT_TRUE(tools::judgeInChildren(
                files, children, judgeByIndex, [&](std::size_t index, Classified& classified) {
                    const Classified expected = judgeByIndex(index);
                    EXPECT_EQ(classified.failure, expected.failure);
                    EXPECT_EQ(classified.judgement.probability, expected.judgement.probability);
                    EXPECT_EQ(classified.judgement.category, expected.judgement.category);
                    delivered.push_back(index);
                }));
            ASSERT_EQ(delivered.size(), count);
            for (std::size_t index = 0; index < count; ++index) {
                EXPECT_EQ(delivered[index], index);
            }
        }
    }
}

TEST(ChildJudgesTest, ABrokenRunOrAVanishedChildStopsAtItsFile) {
    constexpr std::size_t CHILDREN = 3;
    constexpr std::size_t BREAKING = 40;
    struct Row {
        const char* name;
        std::function<void()> breakDown;  // what judging file BREAKING does
        std::string ending;  // how the exception's text ends
    };
    const Row rows[] = {
        {"judging throws", [] { throw std::runtime_error("the stores are gone"); },
         "the stores are gone"},
        {"the child is killed", [] { std::raise(SIGKILL); },
         ": the process judging it ended by signal 9 (Killed)"},
        {"the child exits", [] { _exit(7); }, ": the process judging it ended with exit status 7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> files = fileNames(100);
        std::size_t delivered = 0;
        std::string message;
        try {
            tools::judgeInChildren(
                files, CHILDREN,
                [&](std::size_t index) {
                    if (index == BREAKING) {
                        row.breakDown();
                    }
                    return judgeByIndex(index);
                },
                [&](std::size_t, Classified&) { ++delivered; });
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        // Guards the substr below. Were the message shorter than the ending, size() minus
        // ending.size() would wrap to a huge start.
        ASSERT_GE(message.size(), row.ending.size());
        EXPECT_EQ(message.substr(message.size() - row.ending.size()), row.ending);
        // Only the two vanished-child rows have an ending that begins with a colon; the throwing
        // row's text ends with the exception's own words.
        if (row.ending.front() != ':') {
            EXPECT_EQ(delivered, BREAKING);  // the failure came with everything before it
            continue;
        }
        // A vanished child's unsent results are lost: the run stops at the
        // first of its files whose result did not come, and names it.
        EXPECT_LE(delivered, BREAKING);
        // This holds only if each child's files share one remainder modulo CHILDREN. Since 40 % 3
        // is 1, the first missing file must be one of 1, 4, 7 and so on up to 40.
        EXPECT_EQ(delivered % CHILDREN, BREAKING % CHILDREN);
        EXPECT_EQ(message, "no result came for " + files[delivered] + row.ending);
    }
}

}  // namespace
