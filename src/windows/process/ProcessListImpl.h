#pragma once

#include "windows/process/ProcessList.h"

namespace windows::process {

/// ProcessList read from /proc; holds no state.
class ProcessListImpl : public ProcessList {
public:
    std::vector<ProcessEntry> getProcesses() override;
};

}  // namespace windows::process
