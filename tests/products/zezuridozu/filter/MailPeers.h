#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace tests::filter {

// Real mail peers on loopback: Debian's dovecot serving POP3 from a Maildir
// for a mail user of its own (uid 5000), and fetchmail fetching from it.
// Both must be installed (scripts/debian-packages.txt); the master of
// dovecot runs as the caller, which must be root.

/// `count` messages as a mail server stores them (LF line ends): lines that
/// start with dots, folded and missing subjects, 8-bit text, lines of a few
/// kilobytes (fetchmail breaks lines above 8 KiB itself). Every third
/// carries SPAM_MARK, which the tests' window answers as spam.
std::vector<std::string> sampleMessages(int count);
inline constexpr const char* SPAM_MARK = "X-Test-Verdict: spam";

/// `message` with CR LF line ends, as POP3 carries it.
std::string withCrLf(const std::string& message);

/// A delivered or expected message made comparable: LF line ends, and
/// without the Received field fetchmail adds.
std::string comparable(std::string message);

/// A dovecot instance with its own folders, ports and log.
class DovecotStand {
public:
    /// Starts dovecot with `messages` in the Maildir of user "testuser"
    /// (password "secret"). Throws std::runtime_error when it cannot.
    explicit DovecotStand(const std::vector<std::string>& messages);
    /// Stops dovecot and waits for it.
    ~DovecotStand();

    DovecotStand(const DovecotStand&) = delete;
    DovecotStand& operator=(const DovecotStand&) = delete;

    std::uint16_t port() const { return _port; }
    /// How many messages the mailbox holds now.
    std::size_t messageCount() const;
    const support::TemporaryDirectory& folder() const { return _folder; }

private:
    support::TemporaryDirectory _folder;
    std::uint16_t _port = 0;
    pid_t _dovecot = -1;
};

/// Runs fetchmail once for testuser at 127.0.0.1:`port` with `options`
/// ("fetchall keep", "fetchall nokeep", ...), each message delivered to a
/// file of its own in `outFolder`; its exit status.
int runFetchmail(const std::string& workFolder, std::uint16_t port, const std::string& options,
                 const std::string& outFolder);

/// The contents of every file in `folder`.
std::vector<std::string> filesIn(const std::string& folder);

/// Starts a program (a path, or a name looked up on PATH) with its standard
/// output and error appended to `output`; its process id, -1 when it could
/// not start.
pid_t startProgram(const std::vector<std::string>& words, const std::string& output = "/dev/null");

/// Waits for a program that startProgram started; its exit status, -1 when
/// it was killed.
int waitForProgram(pid_t child);

/// True once something accepts connections on 127.0.0.1:`port`, false when
/// nothing did within `patience`.
bool acceptsWithin(std::uint16_t port, std::chrono::milliseconds patience);

/// Runs a program (looked up on PATH) and waits; its exit status, -1 when
/// it could not run or was killed.
int runProgram(const std::vector<std::string>& words);

/// A port nobody listens on just now.
std::uint16_t freePort();

/// A socket listening on 127.0.0.1 at a port the system chose, which goes
/// to `port`; the caller closes it.
int listenOnLoopback(std::uint16_t& port, int backlog = 1);

}  // namespace tests::filter
