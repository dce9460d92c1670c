// The desktop program zorbel-spam-filter as a mail client meets it: the time
// from starting it (-minimized) until its main window answers at its socket,
// and a classification request's round trip through the running program
// with training off, at 5 KB, 100 KB and 5 MB, as p50 and p99. Each run uses
// a copy of the built program folder and a private runtime folder. Beside it,
// one bogofilter process per message on the same messages. Needs a display:
// xvfb-run -a dbus-run-session -- zs_program_benchmarks.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/TrainingModes.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"
#include "util/ScramblingCodecImpl.h"
#include "util/config/ConfigImpl.h"
#include "util/config/InstalledKeys.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

namespace fs = std::filesystem;
namespace channel = windows::window::channel;

/// A message the window answers at once without doing anything.
constexpr std::uint32_t QUIET_MESSAGE = 0x8000 + 0x100;
constexpr auto START_TIMEOUT = std::chrono::seconds(30);
constexpr auto POLL = std::chrono::milliseconds(2);

/// A program folder of its own with training off and no welcome dialog, and
/// a runtime folder of its own, for as long as the process runs.
class ProgramFolder {
public:
    ProgramFolder() {
        char pattern[] = "/tmp/zs-bench-XXXXXX";
        _root = mkdtemp(pattern);
        fs::create_directories(_root + "/program");
        fs::copy_file(ZS_PROGRAM, program());
        fs::copy(ZS_SYSTEM_FOLDER, _root + "/program/system", fs::copy_options::recursive);
        fs::create_directory(_root + "/runtime");
        fs::permissions(_root + "/runtime", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (_root + "/runtime").c_str(), 1);
        setenv("HOME", (_root + "/program").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (_root + "/program").c_str(), 1);

        util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
        io::file::FileLoaderImpl loader;
        io::file::FileSaverImpl saver;
        util::DecodingFileLoader decoding(codec, codec, loader);
        util::EncodingFileSaver encoding(codec, saver);
        util::config::ConfigImpl config(_root + "/program/system/config.cfg",
                                        util::config::ConfigSource::FILE_NAME, decoding, encoding);
        config.setInt(util::config::TRAINING_MODE_KEY, products::zezuridozu::gui::TRAINING_MODE_OFF);
        config.setBool(util::config::SHOW_WELCOME_DIALOG_KEY, false);
        config.saveTo("");
    }
    ~ProgramFolder() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::string program() const { return _root + "/program/zorbel-spam-filter"; }

private:
    std::string _root;
};

/// The program, started minimised; ended with SIGTERM.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramFolder& folder) {
        _pid = fork();
        if (_pid == 0) {
            execl(folder.program().c_str(), "zorbel-spam-filter", "-minimized",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Waits until the main window answers; whether it did in time.
    bool waitUntilAnswering() const {
        channel::MessageClientImpl client(channel::ClientTimeouts{std::chrono::seconds(5),
                                                                  std::chrono::seconds(5)});
        const auto end = std::chrono::steady_clock::now() + START_TIMEOUT;
        while (std::chrono::steady_clock::now() < end) {
            if (client.sendMessage(channel::RuntimeFolder::MAIN_WINDOW, QUIET_MESSAGE, 0, 0).kind ==
                channel::ReplyKind::Answered) {
                return true;
            }
            std::this_thread::sleep_for(POLL);
        }
        return false;
    }

private:
    pid_t _pid = -1;
};

/// A plain message of about `size` bytes: headers and lines of words.
std::string messageOf(std::size_t size) {
    std::string message = "From: bench@example.org\r\nTo: you@example.org\r\nSubject: a measure\r\n\r\n";
    const std::string line = "the quick brown fox jumps over the lazy dog offer meeting notes\r\n";
    while (message.size() < size) {
        message += line;
    }
    return message;
}

void BM_ProgramStartUntilAnswering(benchmark::State& state) {
    ProgramFolder folder;
    std::vector<double> microseconds;
    for (auto _ : state) {
        // Timed until the window answers; its end (SIGTERM) is not.
        const auto start = std::chrono::steady_clock::now();
        auto program = std::make_unique<RunningProgram>(folder);
        const bool answering = program->waitUntilAnswering();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        microseconds.push_back(took.count() * 1e6);
        program.reset();
        if (!answering) {
            state.SkipWithError("the program did not answer at its socket");
            break;
        }
    }
    tools::bench::reportPercentiles(state, std::move(microseconds));
}
BENCHMARK(BM_ProgramStartUntilAnswering)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProgramRequestRoundTrip(benchmark::State& state) {
    static ProgramFolder folder;
    static RunningProgram program(folder);
    static const bool answering = program.waitUntilAnswering();
    if (!answering) {
        state.SkipWithError("the program did not answer at its socket");
        return;
    }
    const std::string block =
        channel::classificationBlock(messageOf(static_cast<std::size_t>(state.range(0))));
    channel::MessageClientImpl client;
    tools::bench::timeIterations(state, [&] {
        const channel::ClientReply reply =
            client.sendCopyData(channel::RuntimeFolder::MAIN_WINDOW, 0, 0, block.data(),
                                static_cast<std::uint32_t>(block.size()));
        if (reply.kind != channel::ReplyKind::Answered || (reply.result != 1 && reply.result != 2)) {
            state.SkipWithError(("no verdict: " + reply.detail).c_str());
            return false;
        }
        return true;
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_ProgramRequestRoundTrip)->Apply(tools::bench::messageSizes);

/// What the program's round trip is weighed against: one bogofilter process
/// per message, as an MDA recipe would run it, on the same message with a
/// word list of its own; skipped where bogofilter is not installed.
void BM_BogofilterProcessPerMessage(benchmark::State& state) {
    const char* bogofilter = "/usr/bin/bogofilter";
    if (access(bogofilter, X_OK) != 0) {
        state.SkipWithError("bogofilter is not installed (apt-get install bogofilter)");
        return;
    }
    char pattern[] = "/tmp/zs-bench-bogofilter-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string messageFile = folder + "/message.eml";
    {
        std::FILE* file = std::fopen(messageFile.c_str(), "wb");
        const std::string message = messageOf(static_cast<std::size_t>(state.range(0)));
        std::fwrite(message.data(), 1, message.size(), file);
        std::fclose(file);
    }
    const auto runOnce = [&](const char* option) {
        const pid_t child = fork();
        if (child == 0) {
            std::freopen(messageFile.c_str(), "rb", stdin);
            std::freopen("/dev/null", "wb", stdout);
            execl(bogofilter, "bogofilter", "-d", folder.c_str(), option, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) != 127 && WEXITSTATUS(status) != 3;
    };
    runOnce("-n");  // a word list to look words up in
    tools::bench::timeIterations(state, [&] {
        if (!runOnce("-v")) {
            state.SkipWithError("bogofilter failed");
            return false;
        }
        return true;
    });
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_BogofilterProcessPerMessage)->Apply(tools::bench::messageSizes);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }
