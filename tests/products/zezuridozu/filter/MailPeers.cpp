/*
 * Drives real mail programs for the filter tests as child processes. startProgram spawns with
 * output appended to a file, waitForProgram reaps, and DovecotStand, runFetchmail and runProgram
 * build on that pair. DovecotStand lays out a Maildir, a passwd-file user and a config in its own
 * folder, then starts dovecot in the foreground and waits until it accepts. The message helpers
 * make sample mail, add CR before LF, and strip what fetchmail adds.
 */
#include "MailPeers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

// The test's own environment, handed to every spawned child so PATH and other variables carry
// over.
extern char** environ;

namespace tests::filter {

namespace {

/// The mail user's ids: dovecot refuses mail access as root.
constexpr int MAIL_UID = 5000;

bool accepts(std::uint16_t port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected =
        ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

}  // namespace

pid_t startProgram(const std::vector<std::string>& words, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Append mode lets several runs into one file, like tool.out, accumulate; the dup2 below needs
    // fd 1 already open.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    // posix_spawnp looks argv[0] up on PATH when it has no slash and reports failure as an error
    // number, mapped here to -1.
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int waitForProgram(pid_t child) {
    int status = 0;
    // A negative pid, a failed wait or a death by signal all give -1; the call blocks until the
    // child ends.
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool acceptsWithin(std::uint16_t port, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Probes before checking the deadline, so zero patience still tries once; at one try per 50
    // ms, 10 s allows about 200 tries.
    while (!accepts(port)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<std::string> sampleMessages(int count) {
    std::vector<std::string> messages;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        std::string message = "Return-Path: <sender" + n + "@example.org>\n"
                              "From: Sender " + n + " <sender" + n + "@example.org>\n"
                              "To: testuser@example.org\n"
                              "Message-ID: <" + n + "@example.org>\n";
        // Subjects cycle by i % 4 and the mark falls on every third message, so the mix repeats
        // every 12: message 0 has a plain subject and the mark, message 3 no subject and the mark.
        switch (i % 4) {
            case 0: message += "Subject: plain subject " + n + "\n"; break;
            case 1: message += "Subject:\n  folded subject " + n + "\n"; break;
            case 2: message += "Subject: =?UTF-8?Q?caf=C3=A9_" + n + "?=\n"; break;
            default: break;  // no subject at all
        }
        if (i % 3 == 0) {
            message += std::string(SPAM_MARK) + "\n";
        }
        message += "MIME-Version: 1.0\nContent-Type: text/plain; charset=ISO-8859-1\n\n";
        // The lone "." and the dot-led lines must survive dot-stuffing on every hop.
        message += "Body of message " + n + ".\n.\n..two dots\n.one dot\n";
        message += "Caf\xe9 cr\xe8me\n";
        // Precedence makes this 100 + (37 * i % 4000): i = 5 gives 285 x's, and i = 200 gives 7400
        // % 4000 + 100 = 3500.
        message += std::string(static_cast<std::size_t>(100 + 37 * i % 4000), 'x') + "\n";
        message += "From the start of a line\n-- \nend\n";
        messages.push_back(message);
    }
    return messages;
}

std::string withCrLf(const std::string& message) {
    std::string result;
    // Expects LF-only text: "a\nb\n" becomes "a\r\nb\r\n".
    for (const char c : message) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

std::string comparable(std::string message) {
    // LF line ends come first because the Received pattern below is written with LF only.
    message = std::regex_replace(message, std::regex("\r\n"), "\n");
    static const std::regex received(
        "Received: from 127\\.0\\.0\\.1 \\[127\\.0\\.0\\.1\\]\n\tby [^\n]*\n\t[^\n]*\n");
    return std::regex_replace(message, received, "", std::regex_constants::format_first_only);
}

DovecotStand::DovecotStand(const std::vector<std::string>& messages) : _port(freePort()) {
    const std::string base = _folder.path();
    // The mail user must reach its Maildir inside the folder.
    ::chmod(base.c_str(), 0755);
    for (const char* sub : {"run", "state", "mail/testuser/Maildir/new", "mail/testuser/Maildir/cur",
                            "mail/testuser/Maildir/tmp"}) {
        std::filesystem::create_directories(base + "/" + sub);
    }
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Zero-padded names keep POP3 numbers in this order.
        char name[96];
        std::snprintf(name, sizeof name, "mail/testuser/Maildir/new/1700000000.M%05zuP1.stand",
                      i);
        _folder.write(name, messages[i]);
    }
    // The recursive walk leaves out base/mail itself, which is chowned after it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base + "/mail")) {
        ::chown(entry.path().c_str(), MAIL_UID, MAIL_UID);
    }
    ::chown((base + "/mail").c_str(), MAIL_UID, MAIL_UID);
    // passwd-file fields: user, {PLAIN} password, uid, gid, empty gecos, home; the ids equal
    // MAIL_UID.
    _folder.write("users", "testuser:{PLAIN}secret:5000:5000::" + base + "/mail/testuser\n");
    // Plaintext login stays allowed with ssl off, first_valid_uid = 1000 admits uid 5000, and the
    // instance name carries the port, so two stands get different names.
    _folder.write("dovecot.conf",
                  "protocols = pop3\n"
                  "listen = 127.0.0.1\n"
                  "base_dir = " + base + "/run\n"
                  "state_dir = " + base + "/state\n"
                  "instance_name = stand" + std::to_string(_port) + "\n"
                  "log_path = " + base + "/dovecot.log\n"
                  "ssl = no\n"
                  "disable_plaintext_auth = no\n"
                  "auth_mechanisms = plain login\n"
                  "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " + base + "/users\n}\n"
                  "userdb {\n  driver = passwd-file\n  args = " + base + "/users\n}\n"
                  "mail_location = maildir:~/Maildir\n"
                  "first_valid_uid = 1000\n"
                  "service pop3-login {\n  inet_listener pop3 {\n    port = " +
                      std::to_string(_port) + "\n  }\n}\n"
                  "service imap-login {\n  inet_listener imap {\n    port = 0\n  }\n}\n");
    // -F keeps dovecot in the foreground, so this pid is the master that the destructor signals
    // and reaps.
    _dovecot = startProgram({"dovecot", "-F", "-c", _folder.file("dovecot.conf")}, _folder.file("dovecot.out"));
    if (_dovecot < 0) {
        throw std::runtime_error("dovecot cannot be started: install dovecot-pop3d");
    }
    if (!acceptsWithin(_port, std::chrono::seconds(10))) {
        throw std::runtime_error("dovecot does not listen: " + _folder.read("dovecot.out") +
                                 _folder.read("dovecot.log"));
    }
}

DovecotStand::~DovecotStand() {
    if (_dovecot > 0) {
        ::kill(_dovecot, SIGTERM);
        waitForProgram(_dovecot);
    }
}

std::size_t DovecotStand::messageCount() const {
    const std::string out = _folder.file("status.out");
    // The old file goes first because startProgram appends, and a stale "messages=" from an
    // earlier call would be found instead.
    std::filesystem::remove(out);
    waitForProgram(startProgram({"doveadm", "-c", _folder.file("dovecot.conf"), "mailbox", "status", "-u",
                   "testuser", "messages", "INBOX"},
                  out));
    const std::string text = _folder.read("status.out");
    const std::size_t at = text.find("messages=");
    // 9 is the length of "messages="; stoul reads the digits after it, so "messages=200\n" gives
    // 200, and no match gives 0.
    return at == std::string::npos ? 0 : std::stoul(text.substr(at + 9));
}

int runFetchmail(const std::string& workFolder, std::uint16_t port, const std::string& options,
                 const std::string& outFolder) {
    const std::string rc = workFolder + "/fetchmail.rc";
    {
        std::ofstream file(rc);
        // pidfile and idfile in workFolder keep each run's state apart; the mda writes every
        // message to a new mktemp file in outFolder.
        file << "set no syslog\n"
             << "set pidfile \"" << workFolder << "/fetchmail.pid\"\n"
             << "set idfile \"" << workFolder << "/fetchids\"\n"
             << "poll 127.0.0.1 service " << port << " protocol pop3 auth password timeout 60\n"
             << "  user \"testuser\" there with password \"secret\" is \"root\" here\n"
             << "  sslproto ''\n  " << options << "\n"
             << "  mda \"cat > $(mktemp " << outFolder << "/msg.XXXXXX)\"\n";
    }
    ::chmod(rc.c_str(), 0600);
    // The rc file was limited to its owner just before, since fetchmail refuses an rc file others
    // can read.
    return waitForProgram(startProgram({"fetchmail", "-f", rc}, workFolder + "/fetchmail.out"));
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> contents;
    // Contents come in directory order, which is unspecified; callers that compare must sort them
    // first.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return contents;
}

int runProgram(const std::vector<std::string>& words) { return waitForProgram(startProgram(words)); }

std::uint16_t freePort() {
    std::uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

int listenOnLoopback(std::uint16_t& port, int backlog) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // sin_port stays 0 from the zero initialization, so bind lets the system choose a port, which
    // getsockname then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, backlog);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace tests::filter
