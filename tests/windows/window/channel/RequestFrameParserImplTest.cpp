/*
 * Tests for RequestFrameParserImpl, which reads one request frame, a fixed header and a body, from
 * bytes the caller copies into the space it offers. The caller loops: freeSpace gives where the
 * next bytes go, advance says how many were written, and state reports Incomplete, Complete or
 * Refused. Once Complete or Refused the parser offers no more space, so bytes after a frame stay
 * unread. Frames are built with encodeRequestHead, and the tests feed them in pieces of several
 * sizes to show that decoding does not depend on how the bytes are split.
 */
#include "windows/window/channel/RequestFrameParserImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "windows/window/WindowMessages.h"

namespace {

using namespace windows::window::channel;
using windows::window::WM_APP;
using windows::window::WM_COPYDATA;

/// A request frame with `data` after its head.
std::string frame(const RequestFrame& request, const std::string& data = {}) {
    // The head is encoded from the request fields; the block data, if any, is appended as raw
    // bytes.
    return encodeRequestHead(request) + data;
}

// A WM_COPYDATA request announcing a block of cbData bytes, with a wParam whose bytes all differ
// so a misplaced byte would show.
RequestFrame copyData(std::uint32_t cbData, std::uint64_t dwData = 0) {
    RequestFrame request;
    request.message = WM_COPYDATA;
    request.wParam = 0x1122334455667788u;
    request.dwData = dwData;
    request.cbData = cbData;
    return request;
}

/// Feeds `bytes` in pieces of `piece` bytes for as long as the parser wants
/// them; how many it took.
std::size_t feed(RequestFrameParserImpl& parser, const std::string& bytes, std::size_t piece) {
    std::size_t taken = 0;
    // Stops as soon as the parser leaves Incomplete, so the return value shows exactly where it
    // finished or refused.
    while (taken < bytes.size() && parser.state() == FrameState::Incomplete) {
        const std::span<char> space = parser.freeSpace();
        // Never writes more than the piece size, the offered space or the bytes left, whichever is
        // smallest.
        const std::size_t count = std::min({piece, space.size(), bytes.size() - taken});
        std::memcpy(space.data(), bytes.data() + taken, count);
        parser.advance(count);
        taken += count;
    }
    return taken;
}

TEST(RequestFrameParserImplTest, WellFormedFramesDecodeWhateverPiecesTheyArriveIn) {
    RequestFrame plain;
    plain.message = WM_APP + 7;
    plain.wParam = 4242;
    plain.lParam = -3;
    // A block holding zero bytes and 0xFF checks that the data is copied by its length, not read
    // up to a terminator.
    const std::string zeroes("\0\0\xFF\0", 4);
    const struct {
        const char* name;
        RequestFrame request;
        std::string data;
    } rows[] = {
        {"plain message", plain, ""},
        {"empty block", copyData(0), ""},
        {"block with zero bytes", copyData(4, 7), zeroes},
        {"large block", copyData(300000), std::string(300000, 'm')},
    };
    for (const auto& row : rows) {
        // Pieces of 1, 13 and 1 MiB cover single bytes, cuts in the middle of fields, and whole
        // frames taken at once.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{13}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(row.name) + ", pieces of " + std::to_string(piece));
            RequestFrameParserImpl parser;
            // The 8 trailing bytes are never taken, since feeding stops once the frame is
            // complete.
            const std::string bytes = frame(row.request, row.data) + "trailing";
            EXPECT_EQ(feed(parser, bytes, piece), bytes.size() - 8);
            ASSERT_EQ(parser.state(), FrameState::Complete);
            EXPECT_TRUE(parser.freeSpace().empty());
            const RequestFrame& got = parser.request();
            EXPECT_EQ(got.message, row.request.message);
            EXPECT_EQ(got.wParam, row.request.wParam);
            EXPECT_EQ(got.dwData, row.request.dwData);
            EXPECT_EQ(got.cbData, row.data.size());
            // lParam is compared only for plain messages, because a block request carries its data
            // there instead.
            if (row.request.message != WM_COPYDATA) {
                EXPECT_EQ(got.lParam, row.request.lParam);
            } else {
                EXPECT_EQ(std::string(got.data, got.cbData), row.data);
            }
        }
    }
}

TEST(RequestFrameParserImplTest, FramesThatLieOrAreNotOursAreRefusedAtTheirHeader) {
    RequestFrame system;
    system.message = 16;  // a system message: closing the window
    RequestFrame plain;
    plain.message = WM_APP;
    std::string wrongMagic = frame(plain);
    wrongMagic[0] = 'X';
    std::string plainWithBody = frame(plain);
    // Byte 4 holds the body length here; raising it by one makes a plain message announce more
    // body than it has.
    plainWithBody[4] = 21;  // one byte more than a plain message has
    std::string blockLengthLies = frame(copyData(10), std::string(10, 'x'));
    // The body length is now one more than cbData calls for, which shows up only once the
    // copy-data header has arrived.
    blockLengthLies[4] = static_cast<char>(blockLengthLies[4] + 1);
    std::string shortBody = frame(copyData(0));
    shortBody[4] = 31;
    const std::string oversize = frame(copyData(MAX_COPY_DATA_BYTES + 1));
    const struct {
        const char* name;
        std::string bytes;
        std::size_t refusedAfter;
    } rows[] = {
        {"wrong magic", wrongMagic, FIXED_HEADER_BYTES},
        {"system message", frame(system), FIXED_HEADER_BYTES},
        {"plain message announcing a body", plainWithBody, FIXED_HEADER_BYTES},
        {"body length disagrees with cbData", blockLengthLies,
         FIXED_HEADER_BYTES + COPY_DATA_HEADER_BYTES},
        {"body too short for a block", shortBody, FIXED_HEADER_BYTES},
        {"block above the limit", oversize, FIXED_HEADER_BYTES},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RequestFrameParserImpl parser;
        // Single-byte pieces make the count taken equal the exact point at which the frame was
        // refused.
        EXPECT_EQ(feed(parser, row.bytes, 1), row.refusedAfter);
        EXPECT_EQ(parser.state(), FrameState::Refused);
        EXPECT_TRUE(parser.freeSpace().empty());
    }
}

TEST(RequestFrameParserImplTest, TheLargestBlockIsStillTaken) {
    RequestFrameParserImpl parser;
    // Only the head is fed: the parser then offers the whole block of MAX_COPY_DATA_BYTES in one
    // span instead of refusing it.
    feed(parser, frame(copyData(MAX_COPY_DATA_BYTES)), 1 << 20);
    EXPECT_EQ(parser.state(), FrameState::Incomplete);
    EXPECT_EQ(parser.freeSpace().size(), MAX_COPY_DATA_BYTES);
}

TEST(RequestFrameParserImplTest, AFrameCutOffStaysIncompleteAndAnAdvanceBeyondTheSpaceIsCut) {
    RequestFrameParserImpl parser;
    const std::string bytes = frame(copyData(100), std::string(100, 'x'));
    // 60 bytes of a frame that carries a 100-byte block leave it Incomplete.
    feed(parser, bytes.substr(0, 60), 60);
    EXPECT_EQ(parser.state(), FrameState::Incomplete);
    EXPECT_EQ(parser.freeSpace().size(), 80u);
    // The space offered is exactly the 80 bytes the frame still lacks, so an advance of 1000 is
    // cut to 80 and completes the frame.
    parser.advance(1000);
    EXPECT_EQ(parser.state(), FrameState::Complete);
}

}  // namespace
