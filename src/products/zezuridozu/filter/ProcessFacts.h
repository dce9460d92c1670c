#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace products::zezuridozu::filter {

// What /proc tells about the processes of this user; other users' processes
// stay unknown, as their file descriptors are not ours to read.

/// The process at the other end of a TCP connection on loopback that this
/// process accepted on `socket`: its socket's inode from /proc/net/tcp, then
/// the process holding that inode among /proc/<pid>/fd. Nothing when it
/// cannot be told.
std::optional<pid_t> loopbackPeer(int socket);

/// The file name (without folder) of the program process `pid` runs; empty
/// when it cannot be told.
std::string executableName(pid_t pid);

/// The process a pidfd refers to, from its fdinfo; nothing when `descriptor`
/// is no pidfd.
std::optional<pid_t> pidOfDescriptor(int descriptor);

}  // namespace products::zezuridozu::filter
