#pragma once

namespace windows::synchronization {

/// A lock that one process of this user holds at a time, found by its name:
/// the program's single-instance guard. It goes with the process that held
/// it, however that process ended, so a crashed program never blocks the
/// next start.
class NamedMutex {
public:
    virtual ~NamedMutex();

    /// Takes the lock. True when this object holds it afterwards (also when
    /// it held it already); false when another process, or another NamedMutex
    /// of the same name in this one, holds it.
    /// Throws NamedMutexException when the runtime folder is not private to
    /// this user or cannot be made, or the lock file cannot be opened or
    /// locked for another reason.
    virtual bool acquire() = 0;

    /// Lets the lock go; nothing when it is not held.
    virtual void release() = 0;

    /// True while this object holds the lock.
    virtual bool isHeld() const = 0;
};

}  // namespace windows::synchronization
