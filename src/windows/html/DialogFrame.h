#pragma once

namespace windows::html {

/// The frame around a page: what a dialog resource held. The page fills the
/// whole client area, so the size is the page's size in pixels at scale 1.
struct DialogFrame {
    int resource;         ///< the frame's number (102, 103, 158)
    const char* caption;  ///< the window text until the dialog sets its own
    int width;
    int height;
};

/// The main window: 249 by 158 dialog units.
inline constexpr DialogFrame MAIN_WINDOW_FRAME{102, "Spam Filter", 374, 257};

/// The training dialog around its 348 by 365 pixel table.
inline constexpr DialogFrame TRAINING_DIALOG_FRAME{103, "Filter training - is this e-mail a spam?",
                                                   368, 385};

/// The message dialog around its 264 by 270 pixel table; its caption is
/// replaced by the title when it opens.
inline constexpr DialogFrame MESSAGE_DIALOG_FRAME{158, "", 284, 290};

}  // namespace windows::html
