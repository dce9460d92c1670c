/*
 * Owns one file descriptor and closes it once, either on destruction or when a move assignment
 * replaces it.
 */
#include "windows/process/ProcessHandle.h"

#include <unistd.h>

#include <utility>

namespace windows::process {

ProcessHandle::~ProcessHandle() { close(); }

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)) {}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
    if (this != &other) {
        close();
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

void ProcessHandle::close() {
    // A negative value means nothing is owned, as after a move, so a moved-from handle closes
    // nothing.
    if (_descriptor >= 0) {
        ::close(_descriptor);
        _descriptor = -1;
    }
}

}  // namespace windows::process
