// zorbel-spam-pipe: passes one message from standard input to standard
// output through the running program's classification, tagged when it is
// spam. Made to be run by a mail delivery program once per message.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "PipeFilterImpl.h"
#include "PipeOptions.h"
#include "util/tagging/SpamTaggerImpl.h"
#include "windows/window/channel/MessageClientImpl.h"

namespace {

constexpr const char* USAGE =
    "usage: zorbel-spam-pipe [--timeout S]\n"
    "Reads one message on standard input, asks the running program whether it\n"
    "is spam, and writes it to standard output: tagged when it is spam, as it\n"
    "came otherwise. S bounds the wait for the answer, in seconds (default: 10\n"
    "minutes, time for the training dialog).\n"
    "Exit status: 0 spam, 1 not spam, 3 no verdict (the message is written out\n"
    "unchanged), 75 the message could not be read or written whole (the\n"
    "temporary failure of sysexits.h), 64 a wrong command line.\n";

/// The usage error of sysexits.h: mail delivery programs know it.
constexpr int EXIT_USAGE = 64;

}  // namespace

int main(int argc, char** argv) {
    // A reader that went away must be an error we report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const tools::pipe::PipeOptions options =
        tools::pipe::parsePipeOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (!options.problem.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", tools::pipe::PIPE_PROGRAM, options.problem.c_str(),
                     USAGE);
        return EXIT_USAGE;
    }
    windows::window::channel::MessageClientImpl client(options.timeouts);
    const util::tagging::SpamTaggerImpl tagger;
    tools::pipe::PipeFilterImpl filter(client, tagger);
    const tools::pipe::PipeOutcome outcome = filter.filter(STDIN_FILENO, STDOUT_FILENO);
    if (!outcome.detail.empty()) {
        std::fprintf(stderr, "%s: %s\n", tools::pipe::PIPE_PROGRAM, outcome.detail.c_str());
    }
    return tools::pipe::exitStatus(outcome.verdict);
}
