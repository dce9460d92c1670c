/*
 * Tests the icon table and IconHolder. The table hands out non-zero handles and does not reuse
 * them, so a destroyed handle keeps answering null and false instead of naming a later icon.
 * IconHolder owns one handle: release destroys it once and empties the holder. Releasing an icon
 * already destroyed elsewhere throws IconHolderException naming the handle, yet still empties the
 * holder. Setting a second icon raises the assertion "_icon == 0" and destroys the first, and the
 * holder's end destroys whatever it still holds.
 */
#include "windows/graphics/IconHolder.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "windows/graphics/IconHolderException.h"
#include "windows/graphics/IconTable.h"

namespace {

using windows::graphics::addIcon;
using windows::graphics::destroyIcon;
using windows::graphics::IconHandle;
using windows::graphics::IconHolder;
using windows::graphics::IconHolderException;
using windows::graphics::iconPicture;

/// A new 1x1 picture behind a new handle.
IconHandle newIcon() { return addIcon(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 1, 1)); }

TEST(IconTableTest, HandlesAreNeverZeroNorReusedWhileTheCountRuns) {
    const IconHandle first = newIcon();
    // The first icon is destroyed before the second is made, which is the moment a table could
    // reuse its slot.
    ASSERT_TRUE(destroyIcon(first));
    const IconHandle second = newIcon();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first) << "a stale handle must not name the next icon";
    EXPECT_EQ(iconPicture(first), nullptr);
    EXPECT_NE(iconPicture(second), nullptr);
    // Destroying a stale handle, or handle 0, answers false.
    EXPECT_FALSE(destroyIcon(first));
    EXPECT_FALSE(destroyIcon(0));
    EXPECT_TRUE(destroyIcon(second));
}

TEST(IconHolderTest, ReleaseDestroysTheHeldIconOnceAndEmptiesTheHolder) {
    // The reporter records assertions, so the test can show that releasing an empty holder raises
    // none.
    tests::fakes::RecordingAssertionReporter assertions;
    IconHolder holder;
    holder.release();  // nothing held: nothing happens
    const IconHandle icon = newIcon();
    holder.setIcon(icon);
    EXPECT_EQ(holder.getIcon(), icon);
    holder.release();
    EXPECT_EQ(holder.getIcon(), 0u);
    EXPECT_EQ(iconPicture(icon), nullptr);
    // A second release finds nothing held and must neither throw nor assert.
    holder.release();
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST(IconHolderTest, AnIconDestroyedElsewhereFailsTheReleaseWithItsHandle) {
    IconHolder holder;
    const IconHandle icon = newIcon();
    holder.setIcon(icon);
    ASSERT_TRUE(destroyIcon(icon));
    try {
        holder.release();
        FAIL() << "no exception";
    } catch (const IconHolderException& error) {
        EXPECT_EQ(error.getMessage(),
                  "Could not delete the icon in IconHolder using 'DestroyIcon'\nicon handle: " +
                      std::to_string(icon) + "\nSystem error message: Invalid icon handle.\r\n");
    }
    // The holder is empty even after the failure, so its end does not try to destroy the handle
    // again.
    EXPECT_EQ(holder.getIcon(), 0u);
}

TEST(IconHolderTest, ASecondIconAssertsAndTheFirstIsNotLeaked) {
    tests::fakes::RecordingAssertionReporter assertions;
    const IconHandle first = newIcon();
    const IconHandle second = newIcon();
    {
        IconHolder holder;
        holder.setIcon(first);
        holder.setIcon(second);
        // The assertion fires, but the call still goes through: the second icon is held and the
        // first is destroyed rather than leaked.
        EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"_icon == 0"});
        EXPECT_EQ(holder.getIcon(), second);
        EXPECT_EQ(iconPicture(first), nullptr);
    }
    EXPECT_EQ(iconPicture(second), nullptr) << "the holder's end destroys what it holds";
}

}  // namespace
