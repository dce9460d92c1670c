#pragma once

#include <string>

struct sockaddr_un;

namespace windows::window::channel {

/// The folder that holds the sockets of the program's windows: one only this
/// user may enter, so whoever can connect there is this user (or root).
///
///   $XDG_RUNTIME_DIR/zorbel-spam/<window name>   when the variable names an absolute folder
///   /run/user/<uid>/zorbel-spam/<window name>     else, when that runtime folder is private
///   /tmp/zorbel-spam-<uid>/<window name>          otherwise
///
/// The middle line is for mail delivery programs, which run without the
/// desktop session's environment but must find the same folder as the
/// program, whose $XDG_RUNTIME_DIR is /run/user/<uid> wherever logind runs.
///
/// Reads the environment at every call. Uses only POSIX calls, so the
/// command-line client and the interceptor library can use it.
class RuntimeFolder {
public:
    /// The program's folder inside $XDG_RUNTIME_DIR.
    static constexpr const char* PROGRAM_FOLDER = "zorbel-spam";
    /// Where logind makes each user's runtime folder: this followed by the user id.
    static constexpr const char* SESSION_RUNTIME_BASE = "/run/user/";
    /// The last fallback folder is this followed by the user id.
    static constexpr const char* FALLBACK_PREFIX = "/tmp/zorbel-spam-";
    /// The socket name of the main window, which the interceptor addresses.
    static constexpr const char* MAIN_WINDOW = "main-window";

    struct Location {
        std::string folder;     ///< without a trailing "/"
        std::string runtime;    ///< the runtime folder it lies in; empty for the /tmp fallback
        bool fallback = false;  ///< $XDG_RUNTIME_DIR was unset, empty or relative
    };

    /// Where the folder is for the effective user; `sessionRuntimeBase`
    /// stands for SESSION_RUNTIME_BASE.
    static Location locate(const std::string& sessionRuntimeBase = SESSION_RUNTIME_BASE);

    /// Empty when `folder` is a folder (not a link to one) owned by the
    /// effective user that neither group nor others may use; otherwise a
    /// sentence saying what is wrong with it, ending in a full stop.
    static std::string checkPrivate(const std::string& folder);

    /// Checks the runtime folder the location lies in, if any, then creates
    /// the folder where it is missing (mode 0700) and checks it. Empty on
    /// success, else what is wrong.
    static std::string prepare(const Location& location);

    /// Fills `address` with the socket path of `windowName` in `folder`.
    /// False when the name is empty, ".", ".." or holds "/", or when the path
    /// does not fit a socket address.
    static bool socketAddress(const std::string& folder, const std::string& windowName,
                              sockaddr_un& address);
};

}  // namespace windows::window::channel
