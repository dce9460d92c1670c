// zorbel-spam: trains, classifies and evaluates messages with the filter's
// own engine and token stores, from the command line.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "FailureText.h"
#include "exceptions/AssertionReporterScope.h"
#include "windows/window/AssertionMessageBoxImpl.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/StandardErrorMessageBoxImpl.h"

namespace {

constexpr const char* USAGE =
    "usage: zorbel-spam COMMAND [OPTIONS]\n"
    "  train --good|--spam [--raw] [--jobs N] [--dir DIR] FILE...\n"
    "  classify [--raw] [--sensitivity 0|1] [--jobs N] [--dir DIR] FILE...\n"
    "  eval [--raw] [--sensitivity 0|1] [--mode always|automatic|off] --root DIR LIST\n"
    "  show FILE\n"
    "  explain [--sensitivity 0|1] [--dir DIR] FILE\n"
    "  config [--dir DIR] show | get KEY | set KEY VALUE\n"
    "  programs [--dir DIR] list | add PATH | remove NAME\n"
    "  review [--sensitivity 0|1] [--dir DIR] FILE...   (shows the training dialog)\n"
    "  filter [--timeout S]   (runs zorbel-spam-pipe: zorbel-spam-pipe --help)\n"
    "  ask [--timeout S] FILE...   (asks the running zorbel-spam-filter: FILE<TAB>2 spam,\n"
    "      FILE<TAB>1 not spam; exit status 3 when it does not run)\n"
    "A word -- ends the options: every word after it is taken as it stands.\n"
    "Without --raw a message is read as mail: its attachments are cut to their\n"
    "headers before it is tokenised. In eval the true label answers every\n"
    "training question the mode asks; the counts are of the filter's own opinion.\n"
    "train reads messages on N threads and classify judges them in N processes\n"
    "(all processors when absent); both still train and print in the order the\n"
    "files were named.\n";

struct Command {
    const char* name;
    int (*run)(tools::Arguments&);
};

constexpr Command COMMANDS[] = {
    {"train", tools::runTrain},       {"classify", tools::runClassify},
    {"eval", tools::runEval},         {"show", tools::runShow},
    {"explain", tools::runExplain},   {"config", tools::runConfig},
    {"programs", tools::runPrograms}, {"ask", tools::runAsk},
};

constexpr int EXIT_USAGE = 2;
constexpr std::size_t OUTPUT_BUFFER_SIZE = 1 << 16;

/// Runs the command of argv[1]. Every failure ends here as one line on
/// standard error, after the results printed so far.
int runCommand(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, argc < 2 ? stderr : stdout);
        return argc < 2 ? EXIT_USAGE : 0;
    }
    if (std::strcmp(argv[1], "review") == 0) {
        return tools::execReview(argc - 2, argv + 2);
    }
    if (std::strcmp(argv[1], "filter") == 0) {
        return tools::runFilter(argc - 2, argv + 2);
    }
    for (const Command& command : COMMANDS) {
        if (std::strcmp(argv[1], command.name) != 0) {
            continue;
        }
        try {
            tools::Arguments arguments(std::vector<std::string>(argv + 2, argv + argc));
            return command.run(arguments);
        } catch (const tools::UsageError& error) {
            std::fprintf(stderr, "zorbel-spam %s: %s\n%s", command.name, error.what(), USAGE);
            return EXIT_USAGE;
        } catch (...) {
            const std::string failure = tools::describeCurrentFailure();
            std::fflush(stdout);
            std::fprintf(stderr, "zorbel-spam %s: %s\n", command.name, failure.c_str());
            return EXIT_FAILURE;
        }
    }
    std::fprintf(stderr, "zorbel-spam: unknown command %s\n%s", argv[1], USAGE);
    return EXIT_USAGE;
}

/// True when everything printed reached standard output. The results are
/// buffered, so a full disk or a closed pipe shows only when they are flushed.
bool flushStandardOutput(const std::string& commandName) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return true;
    }
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    std::fprintf(stderr, "zorbel-spam%s: cannot write the results to standard output (%s)\n",
                 commandName.empty() ? "" : (" " + commandName).c_str(), reason.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    static char outputBuffer[OUTPUT_BUFFER_SIZE];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    // Failed checks (a damaged store, say) are reported on standard error, so
    // they neither mix with the results on standard output nor leave an
    // "assertion.txt" in the user's folder.
    windows::window::StandardErrorMessageBoxImpl standardError(std::cerr);
    windows::window::MessageBoxReporterImpl messageBoxes(standardError);
    windows::window::AssertionMessageBoxImpl assertionBox(messageBoxes);
    const exceptions::AssertionReporterScope assertionScope(assertionBox);
    const int status = runCommand(argc, argv);
    return flushStandardOutput(argc < 2 ? std::string() : argv[1]) ? status : EXIT_FAILURE;
}
