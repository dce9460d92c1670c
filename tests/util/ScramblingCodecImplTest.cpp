/*
 * Checks ScramblingCodecImpl and the file adapters built on it. The codec XORs bytes with a
 * repeating key and keeps separate encode and decode positions that carry over between calls. The
 * adapters scramble on save and unscramble on load. keyBytes builds the expected output for runs
 * of zero bytes, since XOR with zero gives back the key byte itself.
 */
#include "util/ScramblingCodecImpl.h"

#include <gtest/gtest.h>

#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "support/TemporaryDirectory.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"

namespace {

using util::ScramblingCodecImpl;

// Returns count key bytes starting at key position from, wrapping around the key.
std::string keyBytes(std::size_t count, std::size_t from = 0) {
    const std::string key = util::CONFIGURATION_KEY;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += key[(from + i) % key.size()];
    }
    return bytes;
}

TEST(ScramblingCodecImplTest, XorsWithTheRepeatingKeyFromTheCurrentPosition) {
    ScramblingCodecImpl ab("ab");
    // With key "ab": 0 XOR 'a' is 'a', 1 XOR 'b' is 'c', and 2 XOR 'a' is 'c'.
    EXPECT_EQ(ab.encode(std::string("\x00\x01\x02", 3)), "acc");
    EXPECT_EQ(ab.encode(std::string(1, '\0')), "b") << "the position stays at 1 after three bytes";

    ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    EXPECT_EQ(codec.encode(std::string(17, '\0')), keyBytes(17));
    EXPECT_EQ(codec.encode(std::string(18, '\0')), keyBytes(18)) << "17 bytes wrap to position 0";
    EXPECT_EQ(codec.encode(""), "");
    // After 17 and then 18 bytes the position is 35 % 17 = 1, so one zero byte encodes to the
    // key's second byte.
    EXPECT_EQ(codec.encode(std::string(1, '\0')), keyBytes(1, 1)) << "empty input moves nothing";
}

TEST(ScramblingCodecImplTest, PiecewiseEqualsWholeAndDirectionsKeepTheirOwnPositions) {
    const std::string text = "0123456789";
    ScramblingCodecImpl whole(util::CONFIGURATION_KEY);
    ScramblingCodecImpl pieces(util::CONFIGURATION_KEY);
    const std::string encoded = whole.encode(text);
    const std::string firstHalf = pieces.encode(text.substr(0, 5));
    EXPECT_EQ(firstHalf + pieces.encode(text.substr(5)), encoded);

    ScramblingCodecImpl interleaved(util::CONFIGURATION_KEY);
    interleaved.encode("xyz");
    EXPECT_EQ(interleaved.decode(encoded), text) << "encoding did not move the decode position";
    // Puts the encode position back at the start, so the next encoding matches the one from a
    // fresh codec.
    interleaved.reset();
    EXPECT_EQ(interleaved.encode(text), encoded);
}

TEST(ScramblingCodecImplTest, EmptyKeyCopiesTheInput) {
    ScramblingCodecImpl codec("");
    EXPECT_EQ(codec.encode("plain"), "plain");
}

TEST(ScramblingCodecImplTest, FileAdaptersScrambleFromKeyStartAndReadBack) {
    tests::support::TemporaryDirectory folder;
    ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl plainLoader;
    io::file::FileSaverImpl plainSaver;
    util::EncodingFileSaver saver(codec, plainSaver);
    util::DecodingFileLoader loader(codec, codec, plainLoader);
    const std::string text = "ProductName=Zorbel Spam Filter\r\nTrainingMode=0\r\n";

    // Moving both positions before and after the save shows that the adapters start from the key's
    // start, not from where the codec stood.
    codec.encode("moves the position");
    saver.save(folder.file("config.cfg"), text, {});
    codec.decode("moves the other one");

    EXPECT_EQ(folder.read("config.cfg"), ScramblingCodecImpl(util::CONFIGURATION_KEY).encode(text));
    EXPECT_EQ(loader.load(folder.file("config.cfg"), 0), text);
}

}  // namespace
