#pragma once

#include "windows/graphics/IconFromId.h"
#include "windows/graphics/IconHandle.h"
#include "windows/html/HtmlDialog.h"

namespace products::zezuridozu::gui {

/// The application icon's number among the program's icons.
inline constexpr int APPLICATION_ICON = 5;

/// The size a dialog frame's (large) icon is drawn at.
inline constexpr int LARGE_ICON_SIZE = 48;

/// A new handle to the application icon at the large size; the caller owns it.
/// Throws windows::graphics::IconFromIdException when it cannot be loaded.
windows::graphics::IconHandle loadLargeApplicationIcon(windows::graphics::IconFromId& icons);

/// What both dialogs do once their frame exists: the large window icon, then
/// the frame brought to the foreground. Does nothing without a frame.
void showFrameWithIcon(windows::html::HtmlDialog& dialog, windows::graphics::IconHandle icon);

}  // namespace products::zezuridozu::gui
