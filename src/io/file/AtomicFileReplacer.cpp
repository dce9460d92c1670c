#include "io/file/AtomicFileReplacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "io/file/CouldNotSaveFileException.h"
#include "io/file/FileHelper.h"

namespace io::file {

namespace {

constexpr int MAX_NAME_ATTEMPTS = 100;
constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as for any new file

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

[[noreturn]] void failWith(int error, const std::string& fileName, const std::string& step) {
    errno = error;
    throw CouldNotSaveFileException(FileHelper::describeFileError(
        "An error occurred when trying to write the file.", fileName, step + " failed"));
}

/// Removes the temporary file and reports the failure of `step` on `fileName`.
[[noreturn]] void discard(int fd, const std::string& temporary, const std::string& fileName,
                          const std::string& step) {
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    ::unlink(temporary.c_str());
    failWith(error, fileName, step);
}

bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

bool AtomicFileReplacer::replace(const std::string& fileName, const std::string& data) {
    struct stat existing {};
    const bool exists = ::lstat(fileName.c_str(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        return false;
    }
    const std::string stem = folderOf(fileName) + "/." + baseNameOf(fileName) + ".tmp-" +
                             std::to_string(::getpid()) + "-";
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
            return false;
        }
        failWith(errno, fileName, "creating the temporary file " + temporary);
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
    if (::rename(temporary.c_str(), fileName.c_str()) != 0) {
        discard(-1, temporary, fileName, "rename");
    }
    return true;
}

}  // namespace io::file
