/*
 * Checks dot-stuffing: unstuff removes the doubled leading dots of a server's reply body,
 * insertStuffed places insertions made at unstuffed offsets into the stuffed body, and
 * bodyLineCount counts the lines after the header block.
 */
#include "products/zezuridozu/filter/DotStuffing.h"

#include <gtest/gtest.h>

namespace {

using namespace products::zezuridozu::filter;
using util::tagging::TagInsertion;

// Offsets index the unstuffed message. In "dots before the insertion move it", offset 7 falls
// after "S: " in ".a\r\nS: x\r\n", but lands at 8 in the body because of the extra dot. An
// insertion at the start of a dotted line goes before both dots.
TEST(DotStuffingTest, InsertionsLandInTheStuffedFormWhereTheyBelong) {
    const struct {
        const char* name;
        std::string body;  // as the server sent it
        std::string message;
        std::vector<TagInsertion> insertions;
        std::string expected;
    } rows[] = {
        {"no dots", "A: 1\r\n\r\nx\r\n", "A: 1\r\n\r\nx\r\n", {{6, "B: 2\r\n"}},
         "A: 1\r\nB: 2\r\n\r\nx\r\n"},
        {"dots before the insertion move it", "..a\r\nS: x\r\n", ".a\r\nS: x\r\n", {{7, "[!] "}},
         "..a\r\nS: [!] x\r\n"},
        {"a dotted line at the insertion stays after it", "A: 1\r\n..b\r\n", "A: 1\r\n.b\r\n",
         {{6, "C: 3\r\n"}}, "A: 1\r\nC: 3\r\n..b\r\n"},
        {"a lone dot line and LF", "x\n..\n", "x\n.\n", {{4, "end\n"}}, "x\n..\nend\n"},
        {"nothing to insert", "..\r\n", ".\r\n", {}, "..\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const UnstuffedMessage unstuffed = unstuff(row.body);
        EXPECT_EQ(unstuffed.message, row.message);
        EXPECT_EQ(insertStuffed(row.body, unstuffed, row.insertions), row.expected);
    }
}

// A message without a blank line has no body. A final line without its line end still counts, and
// so do blank lines after the header.
TEST(DotStuffingTest, BodyLinesCountAfterTheHeaderBlock) {
    const struct {
        const char* name;
        std::string message;
        std::size_t lines;
    } rows[] = {
        {"header only", "A: 1\r\nB: 2\r\n", 0},
        {"empty body", "A: 1\r\n\r\n", 0},
        {"two lines", "A: 1\r\n\r\none\r\ntwo\r\n", 2},
        {"last line without its end", "A: 1\n\none\ntwo", 2},
        {"blank body lines count", "A: 1\r\n\r\n\r\n\r\n", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bodyLineCount(row.message), row.lines);
    }
}

}  // namespace
