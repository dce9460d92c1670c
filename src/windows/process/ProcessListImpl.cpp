#include "windows/process/ProcessListImpl.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>

namespace windows::process {

namespace {

constexpr const char* PROCESS_TABLE = "/proc";

/// The process id a /proc entry stands for; false for every other entry.
bool parseProcessId(const char* name, std::uint32_t& processId) {
    const char* end = name;
    while (*end != '\0') {
        ++end;
    }
    const auto result = std::from_chars(name, end, processId);
    return result.ec == std::errc() && result.ptr == end && name != end;
}

/// The "comm" name of a process; false when the process has ended meanwhile.
bool readExecutableName(std::uint32_t processId, std::string& name) {
    std::ifstream comm(std::string(PROCESS_TABLE) + "/" + std::to_string(processId) + "/comm");
    if (!std::getline(comm, name)) {
        return false;
    }
    return true;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::vector<ProcessEntry> ProcessListImpl::getProcesses() {
    std::vector<ProcessEntry> processes;
    try {
        std::unique_ptr<DIR, DirectoryCloser> table(::opendir(PROCESS_TABLE));
        if (!table) {
            return {};
        }
        while (const dirent* entry = ::readdir(table.get())) {
            ProcessEntry process;
            if (parseProcessId(entry->d_name, process.processId) &&
                readExecutableName(process.processId, process.exeFile)) {
                processes.push_back(process);
            }
        }
    } catch (...) {
        // Nothing a caller could do with a half-read table: the promise is a
        // snapshot or nothing.
        return {};
    }
    std::sort(processes.begin(), processes.end(),
              [](const ProcessEntry& left, const ProcessEntry& right) {
                  return left.processId < right.processId;
              });
    return processes;
}

}  // namespace windows::process
