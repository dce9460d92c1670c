/*
 * Works out and prepares the per-user folder that holds the window sockets, and builds socket
 * addresses inside it. locate only chooses a path; prepare checks the runtime folder it lies in,
 * creates the folder and checks it again. socketAddress then turns a window name into a path in
 * that folder. checkPrivate reports problems as a sentence and returns an empty string when there
 * are none, and prepare passes that result on.
 */
#include "windows/window/channel/RuntimeFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace windows::window::channel {

namespace {

/// Permission bits that let group or others in.
constexpr mode_t SHARED_BITS = S_IRWXG | S_IRWXO;

// For example, ("/tmp/x", "is a symbolic link") gives "The folder /tmp/x is a symbolic link."
std::string described(const std::string& folder, const std::string& problem) {
    return "The folder " + folder + " " + problem + ".";
}

}  // namespace

RuntimeFolder::Location RuntimeFolder::locate(const std::string& sessionRuntimeBase) {
    const char* variable = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute value is taken; an unset, empty or relative one falls through. The runtime
    // folder is recorded so that prepare checks it too.
    if (variable != nullptr && variable[0] == '/') {
        const std::string runtime = variable;
        return {runtime + "/" + PROGRAM_FOLDER, runtime, false};
    }
    const std::string user = std::to_string(::geteuid());
    // The session folder, e.g. "/run/user/1000" for euid 1000, is used only if it already exists
    // and passes checkPrivate; otherwise the /tmp fallback is used.
    if (const std::string session = sessionRuntimeBase + user; checkPrivate(session).empty()) {
        return {session + "/" + PROGRAM_FOLDER, session, true};
    }
    // The runtime is empty here, so prepare checks only the folder itself.
    return {FALLBACK_PREFIX + user, {}, true};
}

std::string RuntimeFolder::checkPrivate(const std::string& folder) {
    struct stat status {};
    // lstat does not follow links, so a link is reported as one below rather than judged by its
    // target.
    if (::lstat(folder.c_str(), &status) != 0) {
        return described(folder, std::string("cannot be examined: ") + std::strerror(errno));
    }
    if (S_ISLNK(status.st_mode)) {
        return described(folder, "is a symbolic link");
    }
    if (!S_ISDIR(status.st_mode)) {
        return described(folder, "is not a folder");
    }
    if (status.st_uid != ::geteuid()) {
        return described(folder, "belongs to user " + std::to_string(status.st_uid) +
                                     ", not to user " + std::to_string(::geteuid()));
    }
    // Any group or other bit fails: 0750 is refused, 0700 passes.
    if ((status.st_mode & SHARED_BITS) != 0) {
        return described(folder, "may be used by other users (its mode is not 0700)");
    }
    return {};
}

std::string RuntimeFolder::prepare(const Location& location) {
    if (!location.runtime.empty()) {
        if (std::string problem = checkPrivate(location.runtime); !problem.empty()) {
            return problem;
        }
    }
    // EEXIST is accepted so that a folder from an earlier run can be reused; the check that
    // follows still refuses an existing link or another user's folder.
    if (::mkdir(location.folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return described(location.folder,
                         std::string("cannot be created: ") + std::strerror(errno));
    }
    return checkPrivate(location.folder);
}

bool RuntimeFolder::socketAddress(const std::string& folder, const std::string& windowName,
                                  sockaddr_un& address) {
    // These names would name the folder itself, its parent or a path outside it.
    if (windowName.empty() || windowName == "." || windowName == ".." ||
        windowName.find('/') != std::string::npos) {
        return false;
    }
    const std::string path = folder + "/" + windowName;
    // The path must be shorter than sun_path to leave room for its terminating NUL. An embedded
    // NUL would silently shorten the path.
    if (path.size() >= sizeof address.sun_path || path.find('\0') != std::string::npos) {
        return false;
    }
    address = {};
    address.sun_family = AF_UNIX;
    // The copy includes the terminator; the zeroing above clears the rest.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace windows::window::channel
