/*
 * Tests the serving side of WindowListenerImpl. Frames sent over its Unix socket are checked,
 * passed to a RecordingWindow as window messages with their parameters or as a WM_COPYDATA block,
 * and the procedure's result goes back as a reply. The fixture builds a listener with a short idle
 * timeout and a client, and the helpers pump the test's own loop while sending, because the
 * listener does its work in this thread. Further tests cover malformed frames, silent or slow
 * peers, nested modal loops, procedures that throw, peers of another user, exhausted descriptors,
 * and listeners destroyed while they serve.
 */
#include "windows/window/WindowListenerImpl.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "exceptions/RuntimeException.h"
#include "exceptions/WithMessage.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/RawPeer.h"
#include "support/WindowClient.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/WireFormat.h"

namespace {

using namespace std::chrono_literals;
using tests::fakes::RecordingWindow;
using tests::support::pumpFor;
using tests::support::pumpUntil;
using tests::support::RawPeer;
using windows::window::MessageResult;
using windows::window::WM_APP;
using windows::window::WM_COPYDATA;
using windows::window::channel::ClientReply;
using windows::window::channel::ReplyKind;
using windows::window::channel::RequestFrame;

// An exception from the program's own hierarchy with a message, so the reporter can tell it apart
// from the foreign std::runtime_error in the throwing test.
class Failure : public exceptions::WithMessage<exceptions::RuntimeException> {
public:
    using exceptions::WithMessage<exceptions::RuntimeException>::WithMessage;
};

constexpr const char* NAME = "test-window";
// Short enough that idle peers are dropped during the test; the silent-peer test checks that at
// least this much time passed.
constexpr std::chrono::milliseconds IDLE_TIMEOUT = 300ms;
// User and group ids that knockAsNobody switches to.
constexpr uid_t NOBODY = 65534;

// A request head only, for a message that carries no data.
std::string plainFrame(std::uint32_t message) {
    RequestFrame request;
    request.message = message;
    return windows::window::channel::encodeRequestHead(request);
}

// A head that declares cbData, followed by data that in the hostile rows need not match that
// length.
std::string blockFrame(std::uint32_t cbData, const std::string& data) {
    RequestFrame request;
    request.message = WM_COPYDATA;
    request.cbData = cbData;
    return windows::window::channel::encodeRequestHead(request) + data;
}

class WindowListenerImplTest : public ::testing::Test {
protected:
    ClientReply send(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0) {
        return tests::support::sendWhilePumping(client, NAME, message, wParam, lParam);
    }

    ClientReply sendBlock(const std::string& data, std::uint64_t dwData) {
        return tests::support::sendBlockWhilePumping(client, NAME, data, dwData);
    }

    tests::support::PrivateRuntimeFolder runtime;
    RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowListenerImpl listener{window, NAME, reporter, reporter, IDLE_TIMEOUT};
    windows::window::channel::MessageClientImpl client{{2s, 4s}};
};

// lstat does not follow links, so the checks see the folder and socket themselves.
TEST_F(WindowListenerImplTest, ListensInThePrivateFolderUnderItsName) {
    EXPECT_EQ(listener.socketPath(), runtime.programFolder() + "/" + NAME);
    struct stat status {};
    ASSERT_EQ(::lstat(runtime.programFolder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(listener.socketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
}

TEST_F(WindowListenerImplTest, AMessageAndItsParametersReachTheProcedureAndItsResultComesBack) {
    const struct {
        const char* name;
        std::uint64_t wParam;
        std::int64_t lParam;
        MessageResult result;
    } rows[] = {
        {"guard a process", 4321, 0, 0},
        {"negative values", ~std::uint64_t{0}, -7, -1},
        {"wide values", std::uint64_t{1} << 40, std::int64_t{1} << 50, std::int64_t{1} << 33},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.received.clear();
        window.result = row.result;
        const ClientReply reply = send(WM_APP + 7, row.wParam, row.lParam);
        EXPECT_EQ(reply.kind, ReplyKind::Answered) << reply.detail;
        EXPECT_EQ(reply.result, row.result);
        ASSERT_EQ(window.received.size(), 1u);
        EXPECT_EQ(window.received[0].message, WM_APP + 7);
        EXPECT_EQ(window.received[0].wParam, row.wParam);
        EXPECT_EQ(window.received[0].lParam, row.lParam);
    }
}

TEST_F(WindowListenerImplTest, ACopyDataBlockArrivesWholeWithItsKind) {
    std::string binary(3 << 20, '\0');  // more than a socket buffer holds
    for (std::size_t i = 0; i < binary.size(); ++i) {
        // Multiplying by 7, which is odd, makes the low byte run through all 256 values, so a
        // shifted or lost chunk changes the data.
        binary[i] = static_cast<char>(i * 7);
    }
    const struct {
        const char* name;
        std::string data;
        std::uint64_t dwData;
    } rows[] = {
        {"empty", "", 0},
        {"one byte, another kind", "x", 3},
        {"a short message", "\x05\0\0\0hello", 0},
        {"several megabytes", binary, 0},
    };
    window.result = 2;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.received.clear();
        const ClientReply reply = sendBlock(row.data, row.dwData);
        EXPECT_EQ(reply.kind, ReplyKind::Answered) << reply.detail;
        EXPECT_EQ(reply.result, 2);
        ASSERT_EQ(window.received.size(), 1u);
        EXPECT_EQ(window.received[0].message, WM_COPYDATA);
        EXPECT_EQ(window.received[0].dwData, row.dwData);
        // A plain == keeps a failure from printing megabytes of data.
        EXPECT_TRUE(window.received[0].data == row.data);
    }
}

// While the training dialog of one request is open, the next request is
// handled inside the dialog's loop and answered first; the first one gets its
// own answer once the dialog closes.
TEST_F(WindowListenerImplTest, ARequestArrivingDuringAModalLoopIsHandledNestedAndAnsweredFirst) {
    std::optional<ClientReply> inner;
    std::vector<std::string> order;
    // The procedure sends the second request from inside the first call, as a modal dialog's loop
    // would.
    window.reaction = [&](std::uint32_t message, std::uintptr_t, std::intptr_t) -> MessageResult {
        if (message == WM_APP + 1) {
            // send pumps while it waits, so the listener serves this request inside the running
            // procedure call, one level deeper.
            inner = send(WM_APP + 2);
            order.push_back("first returns");
            return 1;
        }
        order.push_back("second answered");
        return 2;
    };
    const ClientReply outer = send(WM_APP + 1);
    EXPECT_EQ(outer.kind, ReplyKind::Answered) << outer.detail;
    EXPECT_EQ(outer.result, 1);
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->kind, ReplyKind::Answered) << inner->detail;
    EXPECT_EQ(inner->result, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"second answered", "first returns"}));
    ASSERT_EQ(window.received.size(), 2u);
    // Each received message records the nesting depth at which it arrived.
    EXPECT_GT(window.received[1].depth, window.received[0].depth);
}

TEST_F(WindowListenerImplTest, HostileFramesAreDroppedWithoutAnAnswerAndOthersAreStillServed) {
    std::string wrongMagic = plainFrame(WM_APP);
    // Spoils the first byte of the magic.
    wrongMagic[0] = 'X';
    std::string lyingLength = plainFrame(WM_APP);
    // Rewrites header byte 4 so that, as the row's name says, a declared length no longer fits the
    // frame.
    lyingLength[4] = 100;
    std::string lyingBlockLength = blockFrame(10, std::string(10, 'x'));
    lyingBlockLength[4] = static_cast<char>(lyingBlockLength[4] + 1);
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"zero bytes", ""},
        {"wrong magic", wrongMagic},
        {"length that lies", lyingLength},
        {"block length that lies", lyingBlockLength},
        {"cut off in the header", plainFrame(WM_APP).substr(0, 11)},
        {"cut off in the data", blockFrame(100, std::string(60, 'x'))},
        {"cbData above the limit",
         blockFrame(windows::window::channel::MAX_COPY_DATA_BYTES + 1, "")},
        {"system message", plainFrame(16)},
    };
    window.result = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row uses a fresh connection. finishSending ends the input, so the listener must
        // close without sending a byte or calling the window, and a normal request must still be
        // answered afterwards.
        RawPeer peer(listener.socketPath());
        ASSERT_TRUE(peer.connected());
        peer.send(row.bytes);
        peer.finishSending();
        EXPECT_TRUE(pumpUntil([&] { return peer.closedByOtherEnd(); }, 2s));
        EXPECT_EQ(peer.received(), "");
        EXPECT_TRUE(window.received.empty());
        EXPECT_EQ(send(WM_APP).kind, ReplyKind::Answered);
        window.received.clear();
    }
}

// silent never writes, and slow stops after 5 bytes of a head. A normal request must be answered
// at once, while both idle peers stay open until the idle time has passed.
TEST_F(WindowListenerImplTest, APeerThatNeverWritesIsDroppedAfterTheIdleTimeAndBlocksNoOne) {
    RawPeer silent(listener.socketPath());
    RawPeer slow(listener.socketPath());
    slow.send(plainFrame(WM_APP).substr(0, 5));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(send(WM_APP + 1).kind, ReplyKind::Answered);
    EXPECT_FALSE(silent.closedByOtherEnd());
    ASSERT_TRUE(pumpUntil([&] { return silent.closedByOtherEnd() && slow.closedByOtherEnd(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, IDLE_TIMEOUT);
    EXPECT_EQ(silent.received(), "");
    EXPECT_EQ(window.received.size(), 1u);
}

// The peer is closed while its request is inside the procedure, and pumpFor lets the listener
// notice. The answer then has nobody to go to, and the next request must still be served.
TEST_F(WindowListenerImplTest, APeerThatLeavesWhileItsRequestWaitsInADialogCostsNothing) {
    std::optional<RawPeer> peer(std::in_place, listener.socketPath());
    window.reaction = [&](std::uint32_t message, std::uintptr_t, std::intptr_t) -> MessageResult {
        if (message == WM_APP + 1) {
            peer.reset();  // the mail client gives up while the dialog is open
            pumpFor(50ms);
        }
        return 2;
    };
    peer->send(plainFrame(WM_APP + 1));
    // peer is empty only after the reaction ran.
    ASSERT_TRUE(pumpUntil([&] { return !peer.has_value(); }));
    const ClientReply next = send(WM_APP + 2);
    EXPECT_EQ(next.kind, ReplyKind::Answered) << next.detail;
    EXPECT_EQ(next.result, 2);
}

// The program's own exception is expected to be reported with the connection's method and file,
// and the foreign one as a catch-all report. Neither client gets a verdict, and the result stays
// 0.
TEST_F(WindowListenerImplTest, AProcedureThatThrowsIsReportedAndItsClientGetsNoVerdict) {
    window.reaction = [](std::uint32_t message, std::uintptr_t, std::intptr_t) -> MessageResult {
        if (message == WM_COPYDATA) {
            throw Failure("the message could not be read");
        }
        throw std::runtime_error("not ours");
    };
    const ClientReply reported = sendBlock("\x01\0\0\0x", 0);
    const ClientReply caughtAll = send(WM_APP);
    EXPECT_EQ(reported.kind, ReplyKind::NoVerdict);
    EXPECT_EQ(caughtAll.kind, ReplyKind::NoVerdict);
    EXPECT_EQ(reported.result, 0);
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[0].message, "the message could not be read");
    EXPECT_EQ(reporter.reports[0].location.method, "ListenerConnection::answer");
    EXPECT_EQ(reporter.reports[0].location.file, "windows/window/ListenerConnection");
    EXPECT_TRUE(reporter.reports[1].catchAll);
}

/// In a child: becomes user nobody, keeping only the right to pass folder
/// permissions (so that the socket is reachable at all), sends `frame` and
/// exits 0 when the listener closes without a word, 3 when it answers, 2
/// when no connection could be made.
[[noreturn]] void knockAsNobody(const sockaddr_un& address, const std::string& frame) {
    // Capability header for version 3; two data entries cover its 64 capability bits.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[2]{};
    // Keeps only these two rights, so the 0700 folder does not stop the connect and the listener's
    // own peer check is what must refuse.
    capabilities[0].effective = capabilities[0].permitted =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // KEEPCAPS keeps permitted capabilities across the change from root. Groups and gid change
    // before uid, because once the uid is no longer root, setgroups and setresgid would be
    // refused.
    if (::prctl(PR_SET_KEEPCAPS, 1) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(NOBODY, NOBODY, NOBODY) != 0 || ::setresuid(NOBODY, NOBODY, NOBODY) != 0 ||
        ::syscall(SYS_capset, &header, capabilities) != 0) {
        ::_exit(2);
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::_exit(2);
    }
    ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
    pollfd entry{socket, POLLIN, 0};
    char byte = 0;
    // Closed silently means the socket became readable within 3 seconds and recv gave 0 or an
    // error. An answer byte or a timeout gives 3.
    const bool closedSilently = ::poll(&entry, 1, 3000) == 1 && ::recv(socket, &byte, 1, 0) <= 0;
    ::_exit(closedSilently ? 0 : 3);
}

TEST_F(WindowListenerImplTest, APeerRunningAsAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can become another user";
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte of sun_path stays zero from the initialization, so the path is always
    // terminated.
    std::strncpy(address.sun_path, listener.socketPath().c_str(), sizeof address.sun_path - 1);
    const std::string frame = plainFrame(WM_APP);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        knockAsNobody(address, frame);
    }
    int status = 0;
    // Waits with WNOHANG inside pumpUntil, because the listener must keep serving while the child
    // knocks.
    ASSERT_TRUE(pumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(window.received.empty());
    EXPECT_EQ(send(WM_APP).kind, ReplyKind::Answered);
}

/// CPU time this process has used so far.
std::chrono::microseconds processorTime() {
    // Sums user and system time; microsecond parts above a second still add correctly as
    // durations.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// waiting connects and sends a full frame before any pumping, so its connection waits unaccepted
// while descriptors run out.
TEST_F(WindowListenerImplTest, WithNoDescriptorLeftAcceptingRestsInsteadOfSpinningAndLosesNoOne) {
    RawPeer waiting(listener.socketPath());
    ASSERT_TRUE(waiting.connected());
    waiting.send(plainFrame(WM_APP));
    window.result = 6;
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    // dup returns the lowest free number, so closing it again gives the first free descriptor.
    const int firstFree = ::dup(0);
    ::close(firstFree);
    rlimit tight = previous;
    // Numbers from firstFree to firstFree + 3 stay usable, and the loop below takes all four, so
    // every accept fails for lack of descriptors.
    tight.rlim_cur = static_cast<rlim_t>(firstFree) + 4;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> taken;
    for (int descriptor = ::dup(0); descriptor >= 0; descriptor = ::dup(0)) {
        taken.push_back(descriptor);
    }
    const auto before = processorTime();
    // For 500 ms of pumping, CPU use under 250 ms means the listener waits instead of retrying
    // accept in a busy loop.
    pumpFor(500ms);
    const auto used = processorTime() - before;
    for (const int descriptor : taken) {
        ::close(descriptor);
    }
    ::setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_LT(used, 250ms);
    EXPECT_TRUE(window.received.empty());
    // Once the limit is restored, the waiting connection is accepted and receives exactly an
    // Answered reply with result 6.
    ASSERT_TRUE(pumpUntil([&] { return waiting.closedByOtherEnd(); }));
    EXPECT_EQ(waiting.received(), windows::window::channel::encodeReply(
                                      windows::window::channel::ReplyStatus::Answered, 6));
}

TEST_F(WindowListenerImplTest, AListenerThatGoesAwayMidRequestStillAnswersIt) {
    std::optional<windows::window::WindowListenerImpl> second(std::in_place, window, "second",
                                                              reporter, reporter, IDLE_TIMEOUT);
    // The procedure destroys its own listener while serving that listener's request.
    window.reaction = [&](std::uint32_t, std::uintptr_t, std::intptr_t) -> MessageResult {
        second.reset();
        return 9;
    };
    const ClientReply reply = tests::support::sendWhilePumping(client, "second", WM_APP);
    EXPECT_EQ(reply.kind, ReplyKind::Answered) << reply.detail;
    EXPECT_EQ(reply.result, 9);
    // Even so, the reply arrives and the socket file is gone.
    EXPECT_NE(::access((runtime.programFolder() + "/second").c_str(), F_OK), 0);
}

TEST_F(WindowListenerImplTest, TheSocketFileGoesWithTheListenerUnlessAnotherTookItsPlace) {
    std::optional<windows::window::WindowListenerImpl> removed(std::in_place, window, "removed",
                                                               reporter, reporter);
    std::optional<windows::window::WindowListenerImpl> replaced(std::in_place, window, "replaced",
                                                                reporter, reporter);
    // The socket file of replaced is swapped for a directory, so destroying replaced must leave
    // that directory in place while removed's socket file goes.
    const std::string replacedPath = replaced->socketPath();
    ::unlink(replacedPath.c_str());
    ::mkdir(replacedPath.c_str(), 0700);
    const std::string removedPath = removed->socketPath();
    removed.reset();
    replaced.reset();
    EXPECT_NE(::access(removedPath.c_str(), F_OK), 0);
    EXPECT_EQ(::access(replacedPath.c_str(), F_OK), 0);
}

}  // namespace
