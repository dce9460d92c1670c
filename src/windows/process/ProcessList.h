#pragma once

#include <vector>

#include "windows/process/ProcessEntry.h"

namespace windows::process {

/// The processes running on the machine.
class ProcessList {
public:
    virtual ~ProcessList();

    /// A snapshot of the running processes, in ascending order of their ids;
    /// it may be outdated as soon as it is returned. Never throws: whatever
    /// cannot be read is left out, and an unreadable process table gives an
    /// empty sequence.
    virtual std::vector<ProcessEntry> getProcesses() = 0;
};

}  // namespace windows::process
