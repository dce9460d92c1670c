#include "io/file/AtomicFileReplacer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include "io/file/CouldNotSaveFileException.h"
#include "io/file/FileHelper.h"
#include "platform/posix/FolderEntries.h"

namespace io::file {

namespace {

constexpr int MAX_NAME_ATTEMPTS = 100;
constexpr int MAX_LINK_HOPS = 40;       // the system's own limit before ELOOP
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as for any new file
constexpr const char* TEMPORARY_MARK = ".tmp-";

std::string folderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string baseNameOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

/// Temporary files of `baseName` are "." baseName ".tmp-" PID "-" N: hidden,
/// and never ending like a data file.
std::string temporaryPrefix(const std::string& baseName) { return "." + baseName + TEMPORARY_MARK; }

[[noreturn]] void failWith(int error, const std::string& fileName, const std::string& step) {
    errno = error;
    throw CouldNotSaveFileException(FileHelper::describeFileError(
        "An error occurred when trying to write the file.", fileName, step));
}

/// Removes the temporary file and reports the failure of `step` on `fileName`.
[[noreturn]] void discard(int fd, const std::string& temporary, const std::string& fileName,
                          const std::string& step) {
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    ::unlink(temporary.c_str());
    failWith(error, fileName, step + " failed");
}

bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

/// The file that `fileName` finally names: symbolic links are followed (a
/// relative target counts from the link's folder) up to a name that is not a
/// link, which need not exist yet. Renaming over a link would replace the
/// link itself and leave the file it points to stale.
std::string resolveLinks(const std::string& fileName) {
    std::string name = fileName;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return name;
        }
        std::vector<char> target(PATH_MAX);
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            failWith(length < 0 ? errno : ENAMETOOLONG, fileName,
                     "reading the symbolic link " + name + " failed");
        }
        const std::string pointedTo(target.data(), static_cast<std::size_t>(length));
        name = !pointedTo.empty() && pointedTo.front() == '/' ? pointedTo
                                                              : folderOf(name) + "/" + pointedTo;
    }
    failWith(ELOOP, fileName, "following the symbolic links failed");
}

bool isNumber(std::string_view text) {
    // Process ids and name attempts stay far below nine digits.
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

/// True for `name` when it is a temporary file of this prefix whose process
/// has ended (or is this one, which has no save under way while it starts
/// another).
bool isLeftOverTemporary(std::string_view name, const std::string& prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !isNumber(rest.substr(0, dash)) ||
        !isNumber(rest.substr(dash + 1))) {
        return false;
    }
    const auto pid = static_cast<pid_t>(std::stoi(std::string(rest.substr(0, dash))));
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

/// Removes the temporary files that a crash or a kill left beside the file;
/// what cannot be listed or removed stays, it is never taken for data.
void removeLeftOverTemporaries(const std::string& folder, const std::string& baseName) {
    const int error = errno;
    std::vector<std::string> names;
    if (platform::posix::listFolder(folder, names)) {
        const std::string prefix = temporaryPrefix(baseName);
        for (const std::string& name : names) {
            if (isLeftOverTemporary(name, prefix)) {
                ::unlink((folder + "/" + name).c_str());
            }
        }
    }
    errno = error;
}

/// Flushes the folder, so that the rename itself survives a power cut. A
/// folder that cannot be opened or a file system that cannot flush folders
/// is passed over: the new content is in place either way.
void flushFolder(const std::string& folder, const std::string& fileName) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != ENOTSUP) {
        failWith(error, fileName,
                 "flushing the folder " + folder +
                     " failed; the new content is in place but may not survive a power cut");
    }
}

}  // namespace

void AtomicFileReplacer::replace(const std::string& fileName, const std::string& data) {
    const std::string target = resolveLinks(fileName);
    const std::string folder = folderOf(target);
    const std::string baseName = baseNameOf(target);
    removeLeftOverTemporaries(folder, baseName);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    const std::string stem =
        folder + "/" + temporaryPrefix(baseName) + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < MAX_NAME_ATTEMPTS; ++attempt) {
        temporary = stem + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        if (folderRefusesNewFiles(errno)) {
            failWith(errno, fileName,
                     "the folder " + folder +
                         " does not allow new files, and the file is only ever replaced whole "
                         "(writing it in place could leave it cut off); allow writing to the "
                         "folder to save");
        }
        failWith(errno, fileName, "creating the temporary file " + temporary + " failed");
    }
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        discard(fd, temporary, fileName, "keeping the file's permissions");
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            discard(fd, temporary, fileName, "write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        discard(fd, temporary, fileName, "fsync");
    }
    if (::close(fd) != 0) {
        discard(-1, temporary, fileName, "close");
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        discard(-1, temporary, fileName, "rename");
    }
    flushFolder(folder, fileName);
}

}  // namespace io::file
