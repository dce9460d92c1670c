#pragma once

#include <cstdint>

#include "windows/window/WindowMessages.h"

namespace products::zezuridozu::gui {

/// Save the good token store: posted after the fifth unsaved training, so
/// that the save runs after the training's own call has returned.
inline constexpr std::uint32_t WM_SAVE_GOOD_TOKENS = windows::window::WM_APP + 4;
/// Save the spam token store; posted like WM_SAVE_GOOD_TOKENS.
inline constexpr std::uint32_t WM_SAVE_SPAM_TOKENS = windows::window::WM_APP + 5;
/// Ask the user whether to turn training off; posted when both stores have
/// just become large enough.
inline constexpr std::uint32_t WM_ASK_TRAINING_OFF = windows::window::WM_APP + 6;
/// Guard the process whose id is `wParam`: the interceptor's own message.
inline constexpr std::uint32_t WM_GUARD_PROCESS = windows::window::WM_APP + 7;
/// The desktop session ends (or the program got SIGTERM, SIGHUP or SIGINT):
/// clean up as at shutdown.
inline constexpr std::uint32_t WM_ENDSESSION = 0x0016;

}  // namespace products::zezuridozu::gui
