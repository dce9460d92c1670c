#pragma once

#include <sys/types.h>

#include <string_view>

namespace products::zezuridozu::filter {

/// Which mail programs' connections the proxy filters: the programs the
/// program lists, and the processes it guards. Safe to use from any thread.
class ProcessGuard {
public:
    /// A list entry that stands for every program.
    static constexpr std::string_view EVERY_PROGRAM = "*";

    virtual ~ProcessGuard();

    /// Protects exactly the programs of `list` from now on: executable file
    /// names, each followed by "?". An entry EVERY_PROGRAM protects all.
    virtual void setPrograms(std::string_view list) = 0;

    /// Remembers the process behind `processDescriptor` (a pidfd, which stays
    /// the caller's) until it ends, when it runs a listed program; whether it
    /// does. A guarded process stays protected when the list changes.
    virtual bool guard(int processDescriptor) = 0;

    /// Whether the list protects every program, so that nobody needs to ask
    /// which process is at the other end of a connection.
    virtual bool protectsEveryProgram() = 0;

    /// Whether the connections of process `pid` are to be filtered.
    virtual bool protects(pid_t pid) = 0;
};

}  // namespace products::zezuridozu::filter
