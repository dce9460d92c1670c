/*
 * Test double whose getProcesses returns a fixed list of process entries chosen when the fake is
 * built.
 */
#pragma once

#include <utility>
#include <vector>

#include "windows/process/ProcessList.h"

namespace tests::fakes {

/// ProcessList that answers a list the test sets.
class FakeProcessList : public windows::process::ProcessList {
public:
    explicit FakeProcessList(std::vector<windows::process::ProcessEntry> processes = {})
        : _processes(std::move(processes)) {}

    // Returns by value, so a caller cannot change the list later calls see.
    std::vector<windows::process::ProcessEntry> getProcesses() override { return _processes; }

private:
    std::vector<windows::process::ProcessEntry> _processes;
};

}  // namespace tests::fakes
