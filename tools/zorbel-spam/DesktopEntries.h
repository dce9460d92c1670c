#pragma once

#include <optional>
#include <string>

namespace tools {

/// The display name (the "Name" key) of the installed freedesktop desktop
/// entry whose Exec or TryExec names the executable at `path`: one naming
/// exactly that path wins over one naming only the same file name. Nothing
/// when no entry matches. Searches the XDG application folders.
std::optional<std::string> desktopEntryName(const std::string& path);

}  // namespace tools
