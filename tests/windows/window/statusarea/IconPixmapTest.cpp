/*
 * Checks pixmapFromRgba, which turns pixbuf rows into ARGB bytes. Padding past width times
 * channels in each row is skipped. Four-channel pixels get their alpha moved to the front, and
 * three-channel pixels get 0xFF as alpha. Bad input gives an empty result that is not well formed.
 */
#include "windows/window/statusarea/IconPixmap.h"

#include <gtest/gtest.h>

namespace {

using windows::window::statusarea::pixmapFromRgba;

TEST(IconPixmapTest, PixbufRowsBecomeArgbPixels) {
    // Two rows of two pixels, each row padded to 12 bytes as a pixbuf pads it.
    const std::vector<std::uint8_t> rgba{1, 2,  3,  4,  5,  6,  7,  8,  0xEE, 0xEE, 0xEE, 0xEE,  //
                                         9, 10, 11, 12, 13, 14, 15, 16, 0xEE, 0xEE, 0xEE, 0xEE};
    const std::vector<std::uint8_t> rgb{1, 2, 3, 4,  5,  6,  0xEE, 0xEE,  //
                                        7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    struct Row {
        const char* name;
        std::int32_t width, height, rowstride, channels;
        const std::vector<std::uint8_t>* pixels;
        std::vector<std::uint8_t> argb;
    };
    // Example: the first RGBA pixel 1,2,3,4 becomes 4,1,2,3, and the second row starts at byte 12,
    // so the padding never appears. Width 4 with 4 channels needs 16 bytes per row but the stride
    // is 12, so that row comes out empty. So do two channels and zero width.
    const Row rows[] = {
        {"with alpha", 2, 2, 12, 4, &rgba, {4, 1, 2, 3, 8, 5, 6, 7, 12, 9, 10, 11, 16, 13, 14, 15}},
        {"opaque",
         2,
         2,
         8,
         3,
         &rgb,
         {0xFF, 1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 7, 8, 9, 0xFF, 10, 11, 12}},
        {"rows shorter than the pixels", 4, 1, 12, 4, &rgba, {}},
        {"two channels", 2, 2, 12, 2, &rgba, {}},
        {"no width", 0, 2, 12, 4, &rgba, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pixmap =
            pixmapFromRgba(row.width, row.height, row.rowstride, row.channels, row.pixels->data());
        EXPECT_EQ(pixmap.argb, row.argb);
        // For every row here, isWellFormed is true exactly when bytes came out.
        EXPECT_EQ(pixmap.isWellFormed(), !row.argb.empty());
    }
}

}  // namespace
