/*
 * With neither DISPLAY nor WAYLAND_DISPLAY set, GtkMessageBoxImpl passes the box unchanged to the
 * presenter it was built with. The recording fake must receive exactly one box, with the caption,
 * text and icon given to show.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "fakes/RecordingMessageBox.h"
#include "windows/window/gtk/GtkMessageBoxImpl.h"

namespace {

using windows::window::MessageBoxIcon;

TEST(GtkMessageBoxImplFallbackTest, WithoutADisplayTheBoxGoesToTheOtherPresenter) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    tests::fakes::RecordingMessageBox elsewhere;
    windows::window::gtk::GtkMessageBoxImpl boxes(elsewhere);
    boxes.show("Zorbel Spam Filter Error", "The store could not be saved.", MessageBoxIcon::Error);
    ASSERT_EQ(elsewhere.boxes.size(), 1u);
    EXPECT_EQ(elsewhere.boxes[0].caption, "Zorbel Spam Filter Error");
    EXPECT_EQ(elsewhere.boxes[0].text, "The store could not be saved.");
    EXPECT_EQ(elsewhere.boxes[0].icon, MessageBoxIcon::Error);
}

}  // namespace
