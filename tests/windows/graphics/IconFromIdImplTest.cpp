/*
 * Tests IconFromIdImpl, which turns an icon id and a wanted width and height into a handle in the
 * icon table. The drawing test checks the size rules. A zero side takes the icon's own size, 256
 * in these rows, and any other size is drawn exactly, even when it is not square. Alpha checks at
 * a corner and the middle show that pixels were really drawn. The failure test checks that each
 * bad id or size throws IconFromIdException, whose message names the id and both sizes, then the
 * system text, then \r\n.
 */
#include "windows/graphics/IconFromIdImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "windows/graphics/IconFromIdException.h"
#include "windows/graphics/IconHolder.h"
#include "windows/graphics/IconTable.h"

namespace {

using windows::graphics::IconFromIdException;
using windows::graphics::IconFromIdImpl;
using windows::graphics::IconHolder;
using windows::graphics::iconPicture;

constexpr int APPLICATION_ICON = 5;

/// One pixel's alpha (pictures without alpha count as opaque).
int alphaAt(GdkPixbuf* picture, int x, int y) {
    // A picture without an alpha channel has no fourth byte, so it is answered as fully opaque.
    if (!gdk_pixbuf_get_has_alpha(picture)) {
        return 255;
    }
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    // With alpha present, an RGB pixbuf has four channels, so alpha is the fourth byte of the
    // pixel. Worked: rowstride 64, pixel (2,1) gives 1*64 + 2*4 + 3 = 75.
    return pixels[y * gdk_pixbuf_get_rowstride(picture) + x * gdk_pixbuf_get_n_channels(picture) +
                  3];
}

TEST(IconFromIdImplTest, DrawsTheApplicationIconAtEverySizeTheDesktopAsksFor) {
    struct Row {
        const char* name;
        int cx, cy;
        int width, height;
    };
    const Row rows[] = {
        {"menu", 16, 16, 16, 16},
        {"panel", 22, 22, 22, 22},
        {"small", 32, 32, 32, 32},
        {"large", 48, 48, 48, 48},
        {"store", 256, 256, 256, 256},
        {"stretched", 48, 32, 48, 32},
        {"own size", 0, 0, 256, 256},
        {"own height", 64, 0, 64, 256},
        {"largest", IconFromIdImpl::MAXIMUM_ICON_SIZE, IconFromIdImpl::MAXIMUM_ICON_SIZE,
         IconFromIdImpl::MAXIMUM_ICON_SIZE, IconFromIdImpl::MAXIMUM_ICON_SIZE},
    };
    IconFromIdImpl icons;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The holder lives inside the loop, so each pass's handle is released at the end of that
        // pass.
        IconHolder holder;
        holder.setIcon(icons.getIconHandleFromId(APPLICATION_ICON, row.cx, row.cy));
        GdkPixbuf* picture = iconPicture(holder.getIcon());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(gdk_pixbuf_get_width(picture), row.width);
        EXPECT_EQ(gdk_pixbuf_get_height(picture), row.height);
        // Really drawn: the rounded corner stays clear and the middle is covered.
        EXPECT_EQ(alphaAt(picture, 0, 0), 0);
        EXPECT_EQ(alphaAt(picture, row.width / 2, row.height / 2), 255);
    }
}

TEST(IconFromIdImplTest, FailuresNameTheIdAndBothSizes) {
    struct Row {
        const char* name;
        int id, cx, cy;
        const char* systemText;  // a part of the text after "System error message: "
    };
    const Row rows[] = {
        {"id 0", 0, 16, 16, "/res/ICON/0"},
        {"no such icon", 7, 32, 32, "/res/ICON/7"},
        {"no picture", 9, 16, 16, "format"},
        {"negative width", APPLICATION_ICON, -16, 16, "Invalid argument"},
        {"too high", APPLICATION_ICON, 16, IconFromIdImpl::MAXIMUM_ICON_SIZE + 1,
         "Invalid argument"},
    };
    IconFromIdImpl icons;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            icons.getIconHandleFromId(row.id, row.cx, row.cy);
            ADD_FAILURE() << "no exception";
        } catch (const IconFromIdException& error) {
            const std::string& text = error.getMessage();
            const std::string start =
                "Error when loading icon from an icon id.\nIcon Id: " + std::to_string(row.id) +
                "\ncxDesired: " + std::to_string(row.cx) +
                "\ncyDesired: " + std::to_string(row.cy) + "\nSystem error message: ";
            EXPECT_EQ(text.rfind(start, 0), 0u) << text;
            // The search starts after the prefix, so the row's text must appear in the system part
            // of the message.
            EXPECT_NE(text.find(row.systemText, start.size()), std::string::npos) << text;
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        }
    }
}

}  // namespace
