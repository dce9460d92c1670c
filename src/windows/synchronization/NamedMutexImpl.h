#pragma once

#include <string>

#include "windows/synchronization/NamedMutex.h"

namespace windows::synchronization {

/// NamedMutex as an exclusive flock on the file NAME.lock in the program's
/// private runtime folder (channel::RuntimeFolder, where the windows'
/// sockets are, so a second start looks where the first one listens). The
/// kernel drops the lock with the last descriptor, so a file left by a
/// program that ended is simply taken again.
class NamedMutexImpl : public NamedMutex {
public:
    /// The lock file's name is the mutex name followed by this.
    static constexpr const char* LOCK_FILE_SUFFIX = ".lock";

    /// Takes nothing yet. `name` must be a plain file name.
    explicit NamedMutexImpl(std::string name);
    /// Lets the lock go; the file stays, as removing it could race with the
    /// next start opening it.
    ~NamedMutexImpl() override;

    NamedMutexImpl(const NamedMutexImpl&) = delete;
    NamedMutexImpl& operator=(const NamedMutexImpl&) = delete;

    bool acquire() override;
    void release() override;
    bool isHeld() const override;

    /// Where the lock file is for the current environment.
    std::string lockPath() const;

private:
    const std::string _name;
    int _descriptor = -1;  // owned while the lock is held
};

}  // namespace windows::synchronization
