#pragma once

namespace windows::html {

/// The modal result of a dialog closed with its OK command (Enter, or a page
/// action the dialog maps to OK).
inline constexpr int IDOK = 1;

/// The modal result of a dialog closed with its Cancel command (Escape, the
/// close box), and of one whose frame went away without an answer.
inline constexpr int IDCANCEL = 2;

}  // namespace windows::html
