#include "windows/process/ProcessListImpl.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "platform/posix/FolderEntries.h"

namespace windows::process {

namespace {

constexpr const char* PROCESS_TABLE = "/proc";

/// The process id a /proc entry stands for; false for every other entry.
bool parseProcessId(const std::string& name, std::uint32_t& processId) {
    const char* end = name.data() + name.size();
    const auto result = std::from_chars(name.data(), end, processId);
    return result.ec == std::errc() && result.ptr == end && !name.empty();
}

/// The "comm" name of a process; false when the process has ended meanwhile.
bool readExecutableName(std::uint32_t processId, std::string& name) {
    std::ifstream comm(std::string(PROCESS_TABLE) + "/" + std::to_string(processId) + "/comm");
    return static_cast<bool>(std::getline(comm, name));
}

}  // namespace

std::vector<ProcessEntry> ProcessListImpl::getProcesses() {
    std::vector<ProcessEntry> processes;
    try {
        std::vector<std::string> names;
        if (!platform::posix::listFolder(PROCESS_TABLE, names)) {
            return {};
        }
        for (const std::string& name : names) {
            ProcessEntry process;
            if (parseProcessId(name, process.processId) &&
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
