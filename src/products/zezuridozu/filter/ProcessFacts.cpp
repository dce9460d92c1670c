/*
 * Finds, through /proc, which local process owns the other end of an accepted IPv4 loopback
 * connection, what program a process runs, and which process a pidfd stands for. loopbackPeer
 * formats both socket addresses the way /proc/net/tcp prints them, looks up the inode of the
 * peer's socket, then searches each process's descriptor links for that inode.
 */
#include "products/zezuridozu/filter/ProcessFacts.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace products::zezuridozu::filter {

namespace {

/// "0100007F:D431": an IPv4 address and port as /proc/net/tcp writes them,
/// the address in the machine's byte order, the port in hexadecimal.
std::string procAddress(const sockaddr_in& address) {
    char text[32];
    // The address is printed as the raw 32-bit value in memory, which matches the kernel's table
    // only when both use the same byte order.
    std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(address.sin_addr.s_addr),
                  static_cast<unsigned>(ntohs(address.sin_port)));
    return text;
}

/// The inode of the socket whose local and remote addresses are these.
std::optional<unsigned long> socketInode(const std::string& local, const std::string& remote) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds column names, not a socket.
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, ours, theirs, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        // The inode is the tenth field of a row; a row that fails to parse is passed over.
        if (fields >> slot >> ours >> theirs >> state >> queues >> timer >> retransmits >> uid >>
                timeout >> inode &&
            ours == local && theirs == remote) {
            return inode;
        }
    }
    return std::nullopt;
}

std::optional<pid_t> holderOf(unsigned long inode) {
    // A descriptor that is a socket links to "socket:[<inode>]".
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return std::nullopt;
    }
    std::optional<pid_t> found;
    while (const dirent* process = ::readdir(processes)) {
        const std::string name = process->d_name;
        // Only all-digit entries of /proc are processes; "self" and the like are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string folder = "/proc/" + name + "/fd";
        DIR* descriptors = ::opendir(folder.c_str());
        if (descriptors == nullptr) {
            // Descriptor folders that cannot be opened, those of other users for one, are passed
            // over.
            continue;
        }
        while (const dirent* descriptor = ::readdir(descriptors)) {
            char target[64];
            const std::string link = folder + "/" + descriptor->d_name;
            // readlink writes no terminating zero, so only `length` bytes are compared.
            const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
            if (length > 0 && std::string_view(target, length) == wanted) {
                // The first process found holding the socket is the answer, even if others share
                // it.
                found = static_cast<pid_t>(std::stol(name));
                break;
            }
        }
        ::closedir(descriptors);
        if (found) {
            break;
        }
    }
    ::closedir(processes);
    return found;
}

}  // namespace

std::optional<pid_t> loopbackPeer(int socket) {
    sockaddr_in ours{};
    sockaddr_in theirs{};
    socklen_t oursLength = sizeof ours;
    socklen_t theirsLength = sizeof theirs;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&ours), &oursLength) != 0 ||
        ::getpeername(socket, reinterpret_cast<sockaddr*>(&theirs), &theirsLength) != 0 ||
        ours.sin_family != AF_INET || theirs.sin_family != AF_INET) {
        return std::nullopt;
    }
    // The peer's socket has the two addresses the other way round.
    const std::optional<unsigned long> inode = socketInode(procAddress(theirs), procAddress(ours));
    return inode ? holderOf(*inode) : std::nullopt;
}

std::string executableName(pid_t pid) {
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0) {
        return {};
    }
    std::string path(target, static_cast<std::size_t>(length));
    // A program replaced on disk while it runs (an update) is still itself.
    constexpr std::string_view DELETED = " (deleted)";
    if (path.ends_with(DELETED)) {
        path.resize(path.size() - DELETED.size());
    }
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is kept.
    return path.substr(path.rfind('/') + 1);
}

std::optional<pid_t> pidOfDescriptor(int descriptor) {
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(descriptor));
    std::string line;
    while (std::getline(info, line)) {
        // rfind from position 0 only matches at the start, so this is a prefix test.
        if (line.rfind("Pid:", 0) == 0) {
            // strtol skips the blanks after "Pid:"; a value of zero or below gives nothing.
            const long pid = std::strtol(line.c_str() + 4, nullptr, 10);
            return pid > 0 ? std::optional<pid_t>(static_cast<pid_t>(pid)) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace products::zezuridozu::filter
