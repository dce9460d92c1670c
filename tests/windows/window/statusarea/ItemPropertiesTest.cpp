/*
 * Covers two parts of the status item's properties. shownTooltip keeps at most TOOLTIP_LIMIT
 * characters, stops at a zero byte, and yields valid UTF-8 by replacing invalid bytes.
 * pixmapsVariant emits only the well-formed pixmaps of a StatusIconImpl, and an empty array for a
 * null icon.
 */
#include "windows/window/statusarea/ItemProperties.h"

#include <gtest/gtest.h>

#include "platform/glib/GLibHolders.h"
#include "windows/window/statusarea/StatusIconImpl.h"

namespace {

using windows::window::statusarea::shownTooltip;
using windows::window::statusarea::TOOLTIP_LIMIT;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(ItemPropertiesTest, TheTooltipShowsItsFirst63CharactersAsUtf8) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Row {
        const char* name;
        std::string tooltip;
        std::string shown;
    };
    // The limit counts characters, not bytes: 70 two-byte characters are cut to TOOLTIP_LIMIT
    // characters, which is twice as many bytes. Each invalid byte gets its own replacement
    // sequence.
    const Row rows[] = {
        {"short", "Click to open Spam Filter.", "Click to open Spam Filter."},
        {"exactly 63", repeated("a", TOOLTIP_LIMIT), repeated("a", TOOLTIP_LIMIT)},
        {"70 characters", repeated("b", 70), repeated("b", TOOLTIP_LIMIT)},
        {"70 two-byte characters", repeated("\xC3\xA9", 70), repeated("\xC3\xA9", TOOLTIP_LIMIT)},
        {"not UTF-8", "Spam \xFF\xFE Filter", "Spam " + replacement + replacement + " Filter"},
        {"a zero byte ends it", std::string("Spam\0Filter", 11), "Spam"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string shown = shownTooltip(row.tooltip);
        EXPECT_EQ(shown, row.shown);
        // Every result, including the cut ones, must be valid UTF-8, so a cut never splits a
        // multi-byte character.
        EXPECT_TRUE(g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr));
    }
}

TEST(ItemPropertiesTest, OnlyWellFormedPicturesGoOut) {
    using windows::window::statusarea::IconPixmap;
    // Two of the five pixmaps pass: 1x1 with 4 bytes and 1x2 with 8 bytes. The 2x2 one has 4 bytes
    // where 16 are needed, 0x0 is empty, and the negative sizes are rejected even though their
    // product matches the byte count.
    const windows::window::statusarea::StatusIconImpl icon{
        "",
        {IconPixmap{1, 1, {1, 2, 3, 4}}, IconPixmap{2, 2, {1, 2, 3, 4}}, IconPixmap{0, 0, {}},
         IconPixmap{-1, -4, {1, 2, 3, 4}}, IconPixmap{1, 2, std::vector<std::uint8_t>(8, 9)}}};
    const platform::glib::Variant pixmaps(
        g_variant_ref_sink(windows::window::statusarea::pixmapsVariant(&icon)));
    ASSERT_EQ(g_variant_n_children(pixmaps.get()), 2u);
    const platform::glib::Variant none(
        g_variant_ref_sink(windows::window::statusarea::pixmapsVariant(nullptr)));
    EXPECT_EQ(g_variant_n_children(none.get()), 0u);
}

}  // namespace
