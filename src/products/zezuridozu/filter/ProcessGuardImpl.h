#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "products/zezuridozu/filter/ProcessGuard.h"

namespace products::zezuridozu::filter {

/// ProcessGuard over /proc. A guarded process is held as a pidfd of its own,
/// so that a process id reused by another program after the guarded one
/// ended is never taken for it.
class ProcessGuardImpl : public ProcessGuard {
public:
    ProcessGuardImpl() = default;
    ~ProcessGuardImpl() override;

    ProcessGuardImpl(const ProcessGuardImpl&) = delete;
    ProcessGuardImpl& operator=(const ProcessGuardImpl&) = delete;

    void setPrograms(std::string_view list) override;
    bool guard(int processDescriptor) override;
    bool protectsEveryProgram() override;
    bool protects(pid_t pid) override;

private:
    struct Guarded {
        pid_t pid;
        int descriptor;  // owned pidfd
    };

    /// Forgets guarded processes that have ended. Needs _mutex.
    void forgetEnded();
    /// Whether the list names `pid`'s program. Needs _mutex.
    bool listed(pid_t pid) const;

    std::mutex _mutex;
    std::set<std::string> _programs;  // guarded by _mutex
    bool _everyProgram = false;       // guarded by _mutex
    std::vector<Guarded> _guarded;    // guarded by _mutex
};

}  // namespace products::zezuridozu::filter
