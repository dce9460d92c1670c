#include "windows/process/OpenProcess.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/errorresources/SystemErrors.h"
#include "windows/process/OpenProcessException.h"

namespace windows::process {

namespace {

[[noreturn]] void throwOpenFailure(int error) {
    throw OpenProcessException("Error when trying open a process from a process id.\n" +
                               platform::errorresources::SystemErrors::map(error));
}

/// A pidfd where the kernel offers one (5.3 on), else a descriptor of the
/// process's /proc folder, which equally stays bound to that one process.
int openDescriptor(std::uint32_t processId) {
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, processId, 0));
    if (descriptor >= 0 || errno != ENOSYS) {
        return descriptor;
    }
    const std::string folder = "/proc/" + std::to_string(processId);
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

ProcessHandle openProcess(std::uint32_t processId, bool inheritHandle,
                          std::uint32_t /*desiredAccess*/) {
    // Id 0 is no process here, and ids beyond INT_MAX would be read by the
    // kernel as negative numbers, which mean something else entirely.
    if (processId == 0 || processId > static_cast<std::uint32_t>(INT_MAX)) {
        throwOpenFailure(ESRCH);
    }
    ProcessHandle handle(openDescriptor(processId));
    if (handle.get() < 0) {
        throwOpenFailure(errno);
    }
    // Both kinds of descriptor are opened close-on-exec; inheriting is the exception.
    if (inheritHandle && ::fcntl(handle.get(), F_SETFD, 0) != 0) {
        throwOpenFailure(errno);
    }
    return handle;
}

}  // namespace windows::process
