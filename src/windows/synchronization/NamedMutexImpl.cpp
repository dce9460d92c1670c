/*
 * Implements the single-instance lock as an exclusive flock on a file named after the mutex in the
 * user's runtime folder. The open descriptor is the only state: acquire sets it, release closes it
 * and so drops the lock, and the destructor releases. flock locks belong to the open file, so a
 * second object of the same name opens its own descriptor and is refused. The kernel frees the
 * lock when the process ends.
 */
#include "windows/synchronization/NamedMutexImpl.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/errorresources/SystemErrors.h"
#include "windows/synchronization/NamedMutexException.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace windows::synchronization {

namespace {

using windows::window::channel::RuntimeFolder;

/// Only the user may read or write the lock file.
constexpr mode_t LOCK_FILE_MODE = 0600;

[[noreturn]] void fail(const std::string& what, const std::string& systemText) {
    throw NamedMutexException("Could not take the single-instance lock " + what + "\n" +
                              systemText);
}

}  // namespace

NamedMutexImpl::NamedMutexImpl(std::string name) : _name(std::move(name)) {}

NamedMutexImpl::~NamedMutexImpl() { release(); }

bool NamedMutexImpl::acquire() {
    // When the lock is already held there is nothing to do. A second open and flock would be
    // refused by this object's own lock.
    if (_descriptor >= 0) {
        return true;
    }
    const RuntimeFolder::Location location = RuntimeFolder::locate();
    // The folder must be ready before the lock file can be opened. prepare reports a problem as
    // text, and empty text means ready.
    if (const std::string problem = RuntimeFolder::prepare(location); !problem.empty()) {
        fail("in " + location.folder + ".", problem + "\n");
    }
    const std::string path = lockPath();
    // An empty name or one holding a slash fails as EINVAL before any file is opened. The path is
    // computed first only so the message can name it.
    if (_name.empty() || _name.find('/') != std::string::npos) {
        fail(path + ".", platform::errorresources::SystemErrors::map(EINVAL));
    }
    // Not through a link: someone could aim one at a file of the user's.
    const int descriptor =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LOCK_FILE_MODE);
    if (descriptor < 0) {
        fail(path + ".", platform::errorresources::SystemErrors::map(errno));
    }
    int result = 0;
    // The lock is non-blocking, so a held lock is reported at once. Only an interrupted call is
    // retried.
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(descriptor);
        // EWOULDBLOCK means another holder. The descriptor is already closed on every failure
        // path, so a refused attempt keeps nothing open.
        if (error == EWOULDBLOCK) {
            return false;
        }
        fail(path + ".", platform::errorresources::SystemErrors::map(error));
    }
    _descriptor = descriptor;
    return true;
}

void NamedMutexImpl::release() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
        _descriptor = -1;
    }
}

bool NamedMutexImpl::isHeld() const { return _descriptor >= 0; }

std::string NamedMutexImpl::lockPath() const {
    return RuntimeFolder::locate().folder + "/" + _name + LOCK_FILE_SUFFIX;
}

}  // namespace windows::synchronization
