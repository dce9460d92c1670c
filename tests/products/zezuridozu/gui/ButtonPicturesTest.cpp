/*
 * Checks the button pictures on disk. Each numbered GIF under ZS_PICTURES_DIR must load with
 * gdk-pixbuf, be 27 pixels high and as wide as its row says, and contain at least one white pixel.
 * Its pixel at (2, 2) must match the page colour exactly when the button is not pressed. colourAt
 * reads one pixel, and holdsWhite scans the whole picture with it.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

/// One pixel as 0xRRGGBB.
unsigned colourAt(GdkPixbuf* picture, int x, int y) {
    // Rows may be padded, so the row stride is used rather than the width; for example, with a
    // stride of 336 and 3 channels, pixel (2, 2) starts at byte 672 + 6 = 678.
    const guchar* pixel = gdk_pixbuf_read_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) +
                          x * gdk_pixbuf_get_n_channels(picture);
    // Only the first three channels are read, so any alpha channel is ignored.
    return (pixel[0] << 16U) | (pixel[1] << 8U) | pixel[2];
}

bool holdsWhite(GdkPixbuf* picture) {
    for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y) {
        for (int x = 0; x < gdk_pixbuf_get_width(picture); ++x) {
            if (colourAt(picture, x, y) == 0xFFFFFF) {
                return true;
            }
        }
    }
    return false;
}

// The training dialog's page lays its buttons out for these sizes and puts
// them on its own background, so a redrawn set must keep both.
TEST(ButtonPicturesTest, EachIsAGifOfItsSizeWithAWhiteWordOnThePageColour) {
    constexpr unsigned PAGE_COLOUR = 0x0A5070;
    struct Row {
        int number;
        int width;
        bool pressed;
    };
    const Row rows[] = {{150, 112, false}, {151, 112, true}, {152, 112, false},
                        {153, 112, true},  {154, 75, false}, {155, 75, true}};
    for (const Row& row : rows) {
        const std::string path =
            std::string(ZS_PICTURES_DIR) + "/" + std::to_string(row.number) + ".gif";
        SCOPED_TRACE(path);
        GError* error = nullptr;
        // The format is read from the file's contents, so a renamed picture of another format
        // fails here.
        GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
        ASSERT_NE(format, nullptr);
        gchar* formatName = gdk_pixbuf_format_get_name(format);
        EXPECT_STREQ(formatName, "gif");
        g_free(formatName);
        GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), &error);
        // error is read only when loading failed, which is the only case in which it is set.
        ASSERT_NE(picture, nullptr) << error->message;
        EXPECT_EQ(gdk_pixbuf_get_width(picture), row.width);
        EXPECT_EQ(gdk_pixbuf_get_height(picture), 27);
        EXPECT_EQ(colourAt(picture, 2, 2) == PAGE_COLOUR, !row.pressed)
            << "at rest on the page's colour, pressed a shade darker";
        EXPECT_TRUE(holdsWhite(picture));
        g_object_unref(picture);
    }
}

}  // namespace
