#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingLinkOpener.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/html/HtmlDialogServices.h"
#include "windows/window/WindowManagerImpl.h"

namespace tests::support {

/// What the program's dialogs share, wired as start-up wires it, with every
/// report recorded and failing the test; a test may put a window manager of
/// its own in place of the program's.
template <class WindowManager = windows::window::WindowManagerImpl>
class DialogTestFixtureWith : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gdk_display_get_default(), nullptr)
            << "GUI tests need a display: run them under xvfb-run -a dbus-run-session";
    }

    void TearDown() override {
        for (const auto& report : reporter.reports) {
            ADD_FAILURE() << "reported: " << report.location.method << ": " << report.message;
        }
    }

    tests::fakes::RecordingExceptionReporter reporter;
    WindowManager windows{reporter, reporter};
    tests::fakes::RecordingLinkOpener links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    windows::graphics::IconFromIdImpl icons;
};

using DialogTestFixture = DialogTestFixtureWith<>;

}  // namespace tests::support
