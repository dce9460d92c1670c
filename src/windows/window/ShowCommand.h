#pragma once

namespace windows::window {

/// How `showWindow` changes a window; the values are the classic show commands.
enum class ShowCommand : int {
    Hide = 0,    ///< hidden; it stays alive and keeps receiving messages
    Normal = 1,  ///< shown at its normal size and position, activated
    Show = 5,    ///< shown in its current state
};

}  // namespace windows::window
