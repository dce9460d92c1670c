// The pipe client as a mail delivery program runs it: a process of its own,
// the message on standard input, against a window of this test that answers
// fixed verdicts.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/RequestBuffer.h"
#include "support/TemporaryDirectory.h"
#include "util/tagging/SpamTaggerImpl.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/channel/WireFormat.h"

// posix_spawn takes the environment explicitly; passing this one lets the child see the
// XDG_RUNTIME_DIR that the fixture sets.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using windows::window::channel::RuntimeFolder;

// TOOL's filter command hands the message to the pipe program, as the last test shows by running a
// copy of TOOL alone.
constexpr const char* PIPE = ZS_PIPE_PROGRAM;
constexpr const char* TOOL = ZS_TOOL_PROGRAM;
// Verdicts the fake window answers with; any other value, such as 0, is no verdict.
constexpr int SPAM = 2;
constexpr int NOT_SPAM = 1;
// Exit statuses expected from the programs; 64 and 75 match the sysexits usage and
// temporary-failure codes.
constexpr int EXIT_SPAM = 0;
constexpr int EXIT_NOT_SPAM = 1;
constexpr int EXIT_NO_VERDICT = 3;
constexpr int EXIT_STREAM_FAILED = 75;
constexpr int EXIT_USAGE = 64;

// Outcome of one child run; status stays -1 when the child did not start or did not exit normally.
struct Ran {
    int status = -1;
    std::string output;
    std::string errors;
};

// The output expected for a spam verdict, computed in-process with the tagger so no test spells
// the marks out.
std::string tagged(const std::string& message) {
    const util::tagging::SpamTaggerImpl tagger;
    return util::tagging::applyInsertions(message, tagger.spamMarks(message));
}

class PipeClientTest : public ::testing::Test {
protected:
    /// Runs `words` with `message` on standard input and standard output
    /// into `output` (a file of the test when empty). With `input`, that
    /// file is standard input instead.
    Ran run(const std::vector<std::string>& words, const std::string& message,
            const std::string& output = {}, const std::string& input = {}) {
        files.write("in", message);
        const std::string in = input.empty() ? files.file("in") : input;
        const std::string out = output.empty() ? files.file("out") : output;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard streams are set by file actions before it starts: input read-only,
        // output and errors truncated files of mode 0600.
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, files.file("err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (const std::string& word : words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        Ran result;
        pid_t child = 0;
        // argv[0] must be a path, since posix_spawn does not search PATH; a failed spawn keeps
        // status -1 but still reads back the files.
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            ::waitpid(child, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // When output names an outside file such as /dev/full, nothing is read back and output
        // stays empty.
        result.output = output.empty() ? files.read("out") : std::string();
        result.errors = files.read("err");
        return result;
    }

    /// The same while this thread serves the window.
    Ran runServed(const std::vector<std::string>& words, const std::string& message,
                  const std::string& output = {}, const std::string& input = {}) {
        // The child's blocking exchange needs this thread's main loop, so run goes to a worker;
        // after 60 seconds the result is an empty Ran with status -1.
        return tests::support::whilePumping<Ran>([&] { return run(words, message, output, input); },
                                                 60s)
            .value_or(Ran{});
    }

    // Listens as the main window in the private runtime folder; resetting listener stops it.
    void listen() { listener.emplace(window, RuntimeFolder::MAIN_WINDOW, reporter, reporter); }

    // Declared before listener, so XDG_RUNTIME_DIR is set when the listener is created, and
    // destroyed after it.
    tests::support::PrivateRuntimeFolder runtime;
    tests::support::TemporaryDirectory files;
    tests::fakes::RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    std::optional<windows::window::WindowListenerImpl> listener;
};

TEST_F(PipeClientTest, TheVerdictDecidesTagAndExitStatus) {
    listen();
    const std::string lf = "Subject: offer\nTo: a@b\n\nBody line\n";
    const std::string crlf = "Subject: offer\r\nTo: a@b\r\n\r\nBody line\r\n";
    const std::string envelope = "From someone@example.org  Sat Dec 12 10:00:00 2026\n";
    // asked is the request the window must get: for the mbox row the leading From line is left out
    // of the request but kept in the output, and an empty message is still tagged on spam.
    const struct {
        const char* name;
        std::vector<std::string> words;
        int verdict;
        std::string input;
        std::string asked;  // what the window must get
        std::string output;
        int status;
    } rows[] = {
        {"spam, LF", {PIPE}, SPAM, lf, lf, tagged(lf), EXIT_SPAM},
        {"spam, CR LF", {PIPE}, SPAM, crlf, crlf, tagged(crlf), EXIT_SPAM},
        {"spam, an mbox From line stays out of the request",
         {PIPE},
         SPAM,
         envelope + lf,
         lf,
         tagged(envelope + lf),
         EXIT_SPAM},
        {"spam, nothing at all comes back tagged", {PIPE}, SPAM, "", "", tagged(""), EXIT_SPAM},
        {"not spam", {PIPE}, NOT_SPAM, envelope + crlf, crlf, envelope + crlf, EXIT_NOT_SPAM},
        {"an answer that is neither", {PIPE}, 0, lf, lf, lf, EXIT_NO_VERDICT},
        {"through zorbel-spam filter",
         {TOOL, "filter", "--timeout", "30"},
         SPAM,
         lf,
         lf,
         tagged(lf),
         EXIT_SPAM},
    };
    // Each row starts with an empty record and its own verdict and must send exactly one copy-data
    // request, dwData 0, holding the length-prefixed message.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.received.clear();
        window.result = row.verdict;
        const Ran ran = runServed(row.words, row.input);
        EXPECT_EQ(ran.status, row.status);
        EXPECT_EQ(ran.output, row.output);
        ASSERT_EQ(window.received.size(), 1u);
        EXPECT_EQ(window.received[0].message, windows::window::WM_COPYDATA);
        EXPECT_EQ(window.received[0].dwData, 0u);
        EXPECT_EQ(window.received[0].data, tests::support::requestBuffer(row.asked));
    }
    // No row may make the listener report anything, not even the row whose answer is neither
    // verdict.
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(PipeClientTest, WithoutAVerdictTheMessagePassesUnchanged) {
    // The message starts with a From line and has no final line end, yet must still pass byte for
    // byte.
    const std::string message = "From x  Sat\r\nSubject: hi\r\n\r\nbody";
    const struct {
        const char* name;
        std::vector<std::string> words;
        bool listening;
        std::string reason;
    } rows[] = {
        {"no program runs", {PIPE}, false, "No program runs: "},
        {"no program, through zorbel-spam filter", {TOOL, "filter"}, false, "No program runs: "},
        // The window listens but its main loop never runs, as when the
        // program hangs: the request is queued and never answered.
        {"no answer in time",
         {PIPE, "--timeout", "0.3"},
         true,
         "The window did not answer in time."},
    };
    // Each row ends by resetting the listener, so the rows that do not listen really find no
    // window.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.listening) {
            listen();
        }
        // No pumping here, which is what leaves the listening row unanswered.
        const Ran ran = run(row.words, message);
        EXPECT_EQ(ran.status, EXIT_NO_VERDICT);
        EXPECT_EQ(ran.output, message);
        // Matched as a substring, so any detail after the reason is allowed.
        EXPECT_NE(ran.errors.find("zorbel-spam-pipe: no verdict, the message passes unchanged: " +
                                  row.reason),
                  std::string::npos)
            << ran.errors;
        listener.reset();
    }
}

TEST_F(PipeClientTest, LargeMessagesComeBackWhole) {
    listen();
    window.result = SPAM;
    std::string body;
    // Lines alternate LF and CR LF until the body reaches 20 MiB (20 shifted left by 20), so mixed
    // endings are tested in a big message.
    for (int line = 0; body.size() < (20u << 20); ++line) {
        body += "line " + std::to_string(line) + (line % 2 ? "\r\n" : "\n");
    }
    const std::string message = "Subject: big\n\n" + body;
    const Ran ran = runServed({PIPE}, message);
    EXPECT_EQ(ran.status, EXIT_SPAM);
    EXPECT_TRUE(ran.output == tagged(message)) << "the output differs from the tagged message";
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_TRUE(window.received[0].data == tests::support::requestBuffer(message));
}

TEST_F(PipeClientTest, AMessageLargerThanTheWindowTakesStreamsThroughUnasked) {
    listen();
    window.result = SPAM;
    // The body alone is MAX_COPY_DATA_BYTES, so with header and four-byte length prefix the
    // request is too big; the program must not ask and must copy the message out unchanged.
    const std::string message =
        "Subject: huge\n\n" + std::string(windows::window::channel::MAX_COPY_DATA_BYTES, 'x');
    const Ran ran = runServed({PIPE}, message);
    EXPECT_EQ(ran.status, EXIT_NO_VERDICT);
    EXPECT_TRUE(ran.output == message) << "the output differs from the message";
    EXPECT_TRUE(window.received.empty());
}

TEST_F(PipeClientTest, AMessageNotReadOrWrittenWholeIsATemporaryFailureNeverAVerdict) {
    listen();
    // The first two rows write to /dev/full, which fails with ENOSPC; the third reads a folder,
    // which fails with EISDIR. Whatever the verdict, the status is 75 with one exact error line.
    const struct {
        const char* name;
        int verdict;
        std::string input;
        std::string output;
        std::string errors;
    } rows[] = {
        {"spam into a full disk", SPAM, "", "/dev/full",
         "zorbel-spam-pipe: cannot write the message to standard output (No space left on "
         "device)\n"},
        {"not spam into a full disk", NOT_SPAM, "", "/dev/full",
         "zorbel-spam-pipe: cannot write the message to standard output (No space left on "
         "device)\n"},
        {"a folder for input", SPAM, files.path(), "",
         "zorbel-spam-pipe: cannot read the message from standard input (Is a directory)\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.result = row.verdict;
        const Ran ran = runServed({PIPE}, "Subject: x\n\nbody\n", row.output, row.input);
        EXPECT_EQ(ran.status, EXIT_STREAM_FAILED);
        EXPECT_EQ(ran.output, "");
        EXPECT_EQ(ran.errors, row.errors);
    }
}

TEST_F(PipeClientTest, AMisspeltCommandLineReadsNothing) {
    // A value that is not a number must stop the program before it reads input, with status 64 and
    // an error starting with the option's name.
    const Ran ran = run({PIPE, "--timeout", "soon"}, "Subject: x\n\nbody\n");
    EXPECT_EQ(ran.status, EXIT_USAGE);
    EXPECT_EQ(ran.output, "");
    EXPECT_EQ(ran.errors.rfind("zorbel-spam-pipe: --timeout needs", 0), 0u) << ran.errors;
}

TEST_F(PipeClientTest, WithoutThePipeClientZorbelSpamFilterStillPassesTheMessageOn) {
    // A copy of the tool in a folder without the pipe program cannot start it; the error names the
    // path beside the copy, and the message still passes on.
    const std::string lonely = files.file("zorbel-spam");
    std::filesystem::copy_file(TOOL, lonely);
    std::filesystem::permissions(lonely, std::filesystem::perms::owner_all);
    const std::string message = "Subject: hi\n\nbody\n";
    const Ran ran = run({lonely, "filter"}, message);
    EXPECT_EQ(ran.status, EXIT_NO_VERDICT);
    EXPECT_EQ(ran.output, message);
    EXPECT_EQ(
        ran.errors.rfind("zorbel-spam filter: cannot start " + files.file("zorbel-spam-pipe") +
                             " (No such file or directory)\n",
                         0),
        0u)
        << ran.errors;
}

}  // namespace
