#pragma once

namespace windows::window::statusarea {

/// What the main window does about its tray icon's messages.
class TrayReactions {
public:
    virtual ~TrayReactions();

    /// A new tray host runs and knows no icon: show the icon again.
    virtual void onTaskbarCreated() = 0;

    /// The icon was clicked with the left or the right button: show the window.
    virtual void onIconClicked() = 0;
};

}  // namespace windows::window::statusarea
