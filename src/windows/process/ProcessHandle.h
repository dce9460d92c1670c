#pragma once

namespace windows::process {

/// An open process: a file descriptor that refers to one process (a pidfd,
/// or a descriptor of its /proc folder), closed when the object ends.
class ProcessHandle {
public:
    /// Takes ownership of `descriptor`.
    explicit ProcessHandle(int descriptor) : _descriptor(descriptor) {}
    ~ProcessHandle();

    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    /// The descriptor; it stays owned by this object.
    int get() const { return _descriptor; }

private:
    void close();

    int _descriptor;  // owned; -1 once moved from
};

}  // namespace windows::process
