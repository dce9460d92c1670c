#pragma once

#include <string>
#include <vector>

namespace platform::xdg {

/// The folders of the XDG base directory rules, read from the environment at
/// every call. GLib keeps its own answers for the life of the process; ours
/// follow a changed environment, which the tests rely on.
class XdgFolders {
public:
    /// $XDG_CONFIG_HOME, or $HOME/.config when it is unset, empty or relative.
    static std::string configHome();

    /// $XDG_DATA_HOME, or $HOME/.local/share when it is unset, empty or relative.
    static std::string dataHome();

    /// The absolute entries of $XDG_DATA_DIRS in order, or /usr/local/share and
    /// /usr/share when it is unset or empty.
    static std::vector<std::string> dataDirs();

    /// dataHome() and then dataDirs(), each with "/applications" appended: where
    /// desktop entries live, most important first.
    static std::vector<std::string> applicationFolders();

    /// configHome() + "/autostart": the entries started with the desktop session.
    static std::string autostartFolder();
};

}  // namespace platform::xdg
