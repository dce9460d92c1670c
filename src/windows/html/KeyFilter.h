#pragma once

namespace windows::html {

/// What the host does with a key pressed in a dialog, before the page sees it.
enum class KeyAction {
    PassOn,   ///< the page gets it
    Swallow,  ///< nobody gets it (the keys that would reload the page)
    Ok,       ///< the dialog's OK command
    Cancel,   ///< the dialog's Cancel command
};

/// The action for a GDK key value: F5 and the refresh and reload keys are
/// swallowed, Enter (also on the keypad) is OK, Escape is Cancel.
KeyAction keyActionFor(unsigned int keyval);

}  // namespace windows::html
