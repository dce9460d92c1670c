#pragma once

namespace windows::security {

/// Whom a file right is given to. POSIX permission bits know three classes of
/// users; Everyone stands for all three at once.
enum class SecurityId { owner, group, others, everyone };

}  // namespace windows::security
