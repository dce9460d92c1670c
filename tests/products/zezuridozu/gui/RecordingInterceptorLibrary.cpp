// A stand-in for the interceptor library: it exports the contract's functions
// and appends one line per call to the file named by ZS_INTERCEPTOR_LOG, so a
// test reads back which calls arrived, in which order, with which arguments.
// Built in variants that leave exports out (LEAVE_OUT_INITIALIZE, ...).

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "products/zezuridozu/gui/InterceptorExports.h"

namespace {

void record(const std::string& line) {
    const char* logFile = std::getenv("ZS_INTERCEPTOR_LOG");
    if (logFile != nullptr) {
        std::ofstream(logFile, std::ios::app) << line << '\n';
    }
}

/// The id of the process a descriptor refers to: a pidfd shows it as "Pid:"
/// in its fdinfo, a /proc/<pid> folder descriptor in its link target.
std::string processIdOf(int descriptor) {
    const std::string fd = std::to_string(descriptor);
    std::ifstream info("/proc/self/fdinfo/" + fd);
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("Pid:", 0) == 0) {
            return line.substr(line.find_first_not_of(" \t", 4));
        }
    }
    char target[256] = {};
    const ssize_t length = ::readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
    const std::string path = length > 0 ? std::string(target, length) : std::string();
    return path.rfind("/proc/", 0) == 0 ? path.substr(6) : "none";
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) unsigned char guardProcess(int processHandle) {
    record("guardProcess fd=" + std::to_string(processHandle) +
           " pid=" + processIdOf(processHandle));
    return 1;
}

#ifndef LEAVE_OUT_INITIALIZE
__attribute__((visibility("default"))) void initialize(std::uint32_t windowHandle) {
    record("initialize " + std::to_string(windowHandle));
}
#endif

#ifndef LEAVE_OUT_DEINITIALIZE
__attribute__((visibility("default"))) void deinitialize() { record("deinitialize"); }
#endif

#ifndef LEAVE_OUT_SET_EMAIL_PROGRAMS
__attribute__((visibility("default"))) void setEmailPrograms(const char* programs,
                                                             std::uint32_t length) {
    record("setEmailPrograms [" + std::string(programs) + "] " + std::to_string(length));
}
#endif
}
