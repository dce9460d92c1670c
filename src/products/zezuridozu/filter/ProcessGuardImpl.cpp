/*
 * Keeps the program list and the guarded processes under one mutex. Each guarded process is held
 * by a duplicate of its pidfd; guard and protects first poll those descriptors, drop the processes
 * that have ended and close their duplicates. A pid is protected when every program is listed,
 * when its executable name is listed, or when it is still guarded.
 */
#include "products/zezuridozu/filter/ProcessGuardImpl.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "products/zezuridozu/filter/ProcessFacts.h"

namespace products::zezuridozu::filter {

namespace {

/// The separator ending every name of the program list.
constexpr char SEPARATOR = '?';

/// A pidfd reads as ready once its process has ended.
bool ended(int pidfd) {
    pollfd entry{pidfd, POLLIN, 0};
    // A timeout of 0 means this never waits; a poll error returns -1 and so also counts as ended.
    return ::poll(&entry, 1, 0) != 0;
}

}  // namespace

ProcessGuardImpl::~ProcessGuardImpl() {
    for (const Guarded& process : _guarded) {
        ::close(process.descriptor);
    }
}

void ProcessGuardImpl::setPrograms(std::string_view list) {
    std::set<std::string> programs;
    bool every = false;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(SEPARATOR, start), list.size());
        const std::string_view name = list.substr(start, end - start);
        every = every || name == EVERY_PROGRAM;
        if (!name.empty()) {
            programs.emplace(name);
        }
        start = end + 1;
    }
    // The set is built before the lock, so the lock is held only for the swap.
    const std::lock_guard lock(_mutex);
    _programs = std::move(programs);
    _everyProgram = every;
}

bool ProcessGuardImpl::guard(int processDescriptor) {
    const std::optional<pid_t> pid = pidOfDescriptor(processDescriptor);
    if (!pid) {
        return false;
    }
    const std::lock_guard lock(_mutex);
    // Ended entries go first, so a pid left behind by a process that has ended cannot match below.
    forgetEnded();
    if (!listed(*pid)) {
        return false;
    }
    if (std::any_of(_guarded.begin(), _guarded.end(),
                    [&](const Guarded& process) { return process.pid == *pid; })) {
        // A process already guarded keeps its one duplicate; no second descriptor is taken.
        return true;
    }
    // The caller keeps its pidfd, so the guard holds its own duplicate, closed on exec, until the
    // process ends or the guard is destroyed.
    const int own = ::fcntl(processDescriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        return false;
    }
    _guarded.push_back({*pid, own});
    return true;
}

bool ProcessGuardImpl::protectsEveryProgram() {
    const std::lock_guard lock(_mutex);
    return _everyProgram;
}

bool ProcessGuardImpl::protects(pid_t pid) {
    const std::lock_guard lock(_mutex);
    forgetEnded();
    return _everyProgram || listed(pid) ||
           std::any_of(_guarded.begin(), _guarded.end(),
                       [&](const Guarded& process) { return process.pid == pid; });
}

void ProcessGuardImpl::forgetEnded() {
    const auto gone = std::remove_if(_guarded.begin(), _guarded.end(), [](const Guarded& process) {
        if (!ended(process.descriptor)) {
            return false;
        }
        ::close(process.descriptor);
        return true;
    });
    _guarded.erase(gone, _guarded.end());
}

bool ProcessGuardImpl::listed(pid_t pid) const {
    if (_everyProgram) {
        return true;
    }
    // An unreadable executable, of another user's process for one, gives an empty name, which
    // never matches.
    const std::string name = executableName(pid);
    return !name.empty() && _programs.contains(name);
}

}  // namespace products::zezuridozu::filter
