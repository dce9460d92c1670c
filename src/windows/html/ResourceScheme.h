#pragma once

#include <optional>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace windows::html {

/// The scheme of the program's own pages and pictures.
inline constexpr const char* RESOURCE_SCHEME = "res";

/// The authority the program's addresses carry; any other serves the same.
inline constexpr const char* RESOURCE_AUTHORITY = "zoduzidudodirave.exe";

/// What every page is served with: script, style, pictures, fonts, frames
/// and requests from res: only (and the inline script and style of our own
/// pages); nothing remote, no plug-ins.
extern const char* const CONTENT_SECURITY_POLICY;

/// Where an address path of the res: scheme lives in the GResource bundle.
struct ResourceLocation {
    std::string path;      ///< "/res/201", "/res/GIF/154", "/res/ICON/5"
    std::string mimeType;  ///< empty: taken from the content
};

/// The location of "/NNN" (a page), "/GIF/NNN" (a picture) or "/ICON/NNN"
/// (an icon), NNN a number; nothing for any other path.
std::optional<ResourceLocation> resourceFor(const std::string& addressPath);

/// The web context every dialog shares, with the res: scheme registered on
/// first use. User-interface thread only.
WebKitWebContext* programWebContext();

}  // namespace windows::html
