/*
 * Round-trips values through RawDatabaseWriterImpl and RawDatabaseReaderImpl and pins the byte
 * layout they share: zero-terminated strings, raw chars, fixed-width little-endian numbers, and
 * byte blocks preceded by a four-byte length. The reader is then given hand-made buffers that end
 * too early or carry bad lengths. Each short read is expected to report its failed check through
 * the recording reporter, return a zero or partial value and leave the reader marked failed.
 * String reads are also swept across the block sizes used to search for the terminator.
 */
#include "util/database/RawDatabaseReaderImpl.h"

#include <gtest/gtest.h>

#include "exceptions/IllegalArgumentException.h"
#include "fakes/RecordingAssertionReporter.h"
#include "util/database/RawDatabaseWriterImpl.h"

namespace {

using tests::fakes::RecordingAssertionReporter;
using util::database::RawDatabaseReaderImpl;
using util::database::RawDatabaseWriterImpl;
using Expressions = std::vector<std::string>;

// Builds a byte string from small integers so expected layouts can be written byte by byte,
// including zero and values above 127.
std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

TEST(RawDatabaseTest, WriterAndReaderAgreeOnEveryPrimitive) {
    RecordingAssertionReporter assertions;
    RawDatabaseWriterImpl writer;
    writer.writeString("Buy");
    writer.writeChar('\xff');
    writer.writeInt(-2);
    writer.writeDouble(0.875);
    writer.writeBytes(std::string("a\0b", 3));
    // "Buy" is followed by its zero terminator and -2 becomes four little-endian two's-complement
    // bytes. The three-byte block, which itself holds a zero, is preceded by its length 3 as a
    // four-byte little-endian count.
    EXPECT_EQ(writer.getData(), "Buy" + bytes({0, 0xff, 0xfe, 0xff, 0xff, 0xff}) +
                                    bytes({0, 0, 0, 0, 0, 0, 0xec, 0x3f}) + bytes({3, 0, 0, 0}) +
                                    std::string("a\0b", 3));

    RawDatabaseReaderImpl reader;
    reader.setData(writer.getData());
    EXPECT_EQ(reader.readString(), "Buy");
    EXPECT_EQ(reader.readChar(), '\xff');
    EXPECT_EQ(reader.readInt(), -2);
    EXPECT_EQ(reader.readDouble(), 0.875);
    EXPECT_EQ(reader.readBytes(), std::string("a\0b", 3));
    EXPECT_FALSE(reader.hasMoreData());
    EXPECT_FALSE(reader.hasFailed());
    // reset moves the read position back to the start without dropping the data, so the first
    // string reads again.
    reader.reset();
    EXPECT_EQ(reader.readString(), "Buy");
    EXPECT_TRUE(assertions.reports().empty());

    writer.clear();
    EXPECT_EQ(writer.getData(), "");
}

TEST(RawDatabaseTest, WriterRefusesAStringWithAZeroByteAndWritesNothingOfIt) {
    // The zero byte sits in the middle, alone and at the end, since in any of these places it
    // would read back as a terminator and cut the string.
    for (const std::string& text :
         {std::string("a\0b", 3), std::string("\0", 1), std::string("ab\0", 3)}) {
        SCOPED_TRACE(testing::PrintToString(text));
        RawDatabaseWriterImpl writer;
        writer.writeInt(1);
        try {
            writer.writeString(text);
            ADD_FAILURE() << "the string was written";
        } catch (const exceptions::IllegalArgumentException& exception) {
            EXPECT_NE(exception.getMessage().find("0 byte"), std::string::npos)
                << exception.getMessage();
        }
        // Only the int written before remains, so a refused string leaves no partial bytes behind.
        EXPECT_EQ(writer.getData(), bytes({1, 0, 0, 0}));
    }
}

TEST(RawDatabaseTest, ReadsPastTheEndAssertAndStopAtTheEnd) {
    struct Row {
        const char* name;
        std::string data;
        int (*read)(RawDatabaseReaderImpl&);
        Expressions expected;
    };
    // Each row is one read on a buffer shorter than the value's width. The read is expected to
    // return zero, report the bounds check and leave nothing more to read.
    const Row rows[] = {
        {"int in a 3-byte buffer",
         bytes({1, 2, 3}),
         [](RawDatabaseReaderImpl& r) { return r.readInt(); },
         {"_pos + elementSize <= _data.end()"}},
        {"double in 7 bytes",
         bytes({1, 2, 3, 4, 5, 6, 7}),
         [](RawDatabaseReaderImpl& r) { return static_cast<int>(r.readDouble()); },
         {"_pos + elementSize <= _data.end()"}},
        {"char in nothing",
         "",
         [](RawDatabaseReaderImpl& r) { return static_cast<int>(r.readChar()); },
         {"_pos + elementSize <= _data.end()"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingAssertionReporter assertions;
        RawDatabaseReaderImpl reader;
        reader.setData(row.data);
        EXPECT_EQ(row.read(reader), 0);
        EXPECT_EQ(assertions.expressions(), row.expected);
        EXPECT_FALSE(reader.hasMoreData());
        EXPECT_TRUE(reader.hasFailed());
    }
}

TEST(RawDatabaseTest, StringWithoutTerminatorIsTheRestOfTheData) {
    RecordingAssertionReporter assertions;
    RawDatabaseReaderImpl reader;
    // The literal carries no zero byte into the data, so the string runs to the end.
    reader.setData("abc");
    EXPECT_EQ(reader.readString(), "abc");
    EXPECT_FALSE(reader.hasMoreData());
    EXPECT_TRUE(assertions.reports().empty());
}

TEST(RawDatabaseTest, TakenDataReadsAsCopiedDataWithViewsIntoIt) {
    RecordingAssertionReporter assertions;
    RawDatabaseReaderImpl reader;
    reader.setData("stale");
    // Reading from the old data first moves the position, so the reads below show that takeData
    // starts again at the beginning of the new data.
    reader.readString();
    reader.takeData(std::string("first\0", 6) + bytes({7, 0, 0, 0}) + std::string("\0last", 5));
    EXPECT_EQ(reader.readStringView(), "first");
    EXPECT_EQ(reader.readInt(), 7);
    // The zero byte right after the int is a terminator on its own, giving an empty string.
    EXPECT_EQ(reader.readStringView(), "");
    EXPECT_EQ(reader.readStringView(), "last");  // no terminator: the rest
    EXPECT_FALSE(reader.hasMoreData());
    // Reading a string at the end gives an empty view and, unlike a short numeric read, does not
    // mark the reader failed.
    EXPECT_EQ(reader.readStringView(), "");
    EXPECT_FALSE(reader.hasFailed());
    // Taking empty data leaves nothing to read and reports nothing.
    reader.takeData(std::string());
    EXPECT_FALSE(reader.hasMoreData());
    EXPECT_TRUE(assertions.reports().empty());
}

TEST(RawDatabaseTest, StringsEndAtTheirTerminatorWhateverTheirLength) {
    // Lengths around the 16-byte blocks the terminator is looked for in, each
    // followed by a string that ends the data without a terminator.
    for (std::size_t length = 0; length <= 40; ++length) {
        // String lengths 0 to 40 cross the block edges at 16 and 32. The unterminated rest of 0 to
        // 20 bytes must also be found when it is shorter than a block.
        for (std::size_t restLength = 0; restLength <= 20; restLength += 5) {
            SCOPED_TRACE("length " + std::to_string(length) + ", rest " +
                         std::to_string(restLength));
            const std::string string(length, 'a');
            const std::string rest(restLength, 'b');
            RawDatabaseReaderImpl reader;
            reader.takeData(string + std::string(1, '\0') + rest);
            EXPECT_EQ(reader.readStringView(), string);
            EXPECT_EQ(reader.readStringView(), rest);
            EXPECT_FALSE(reader.hasMoreData());
        }
    }
}

TEST(RawDatabaseTest, ByteBlockLengthIsCheckedAgainstTheData) {
    struct Row {
        const char* name;
        std::string data;
        std::string block;
        Expressions expected;
    };
    const std::string six = "123456";
    // The length rows use a 10-byte buffer, four length bytes plus six. Length 10 fails "size <
    // _data.size()" because 10 is not below 10, and fails the bounds check because 4 + 10 > 10.
    // Length 8 passes the first check (8 < 10) but fails the second, since 4 + 8 = 12. In both
    // cases the six bytes present are returned and the size mismatch is reported.
    const Row rows[] = {
        {"fits", bytes({6, 0, 0, 0}) + six, six, {}},
        {"bytes after the block are left", bytes({2, 0, 0, 0}) + six, "12", {}},
        {"length 10 over 6 bytes",
         bytes({10, 0, 0, 0}) + six,
         six,
         {"size < _data.size()", "_pos + size <= _data.end()", "stream.size() == size"}},
        {"length 8 over 6 bytes",
         bytes({8, 0, 0, 0}) + six,
         six,
         {"_pos + size <= _data.end()", "stream.size() == size"}},
        {"huge length",
         bytes({0xff, 0xff, 0xff, 0xff}) + six,
         six,
         {"size < _data.size()", "_pos + size <= _data.end()", "stream.size() == size"}},
        {"no room for the length", bytes({6, 0}), "", {"_pos + elementSize <= _data.end()"}},
    };
    // hasFailed is expected to be set exactly when some check was reported.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingAssertionReporter assertions;
        RawDatabaseReaderImpl reader;
        reader.setData(row.data);
        EXPECT_EQ(reader.readBytes(), row.block);
        EXPECT_EQ(assertions.expressions(), row.expected);
        EXPECT_EQ(reader.hasFailed(), !row.expected.empty());
    }
}

}  // namespace
