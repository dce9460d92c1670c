// zorbel-spam: trains, classifies and evaluates messages with the filter's
// own engine and token stores, from the command line.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "exceptions/AssertionReporterScope.h"
#include "exceptions/Exception.h"
#include "windows/window/AssertionMessageBoxImpl.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/StandardErrorMessageBoxImpl.h"

namespace {

constexpr const char* USAGE =
    "usage: zorbel-spam COMMAND [OPTIONS]\n"
    "  train --good|--spam [--raw] [--dir DIR] FILE...\n"
    "  classify [--raw] [--sensitivity 0|1] [--dir DIR] FILE...\n"
    "  eval [--raw] [--sensitivity 0|1] [--mode always|automatic|off] --root DIR LIST\n"
    "  show FILE\n"
    "  explain [--sensitivity 0|1] [--dir DIR] FILE\n"
    "  config [--dir DIR] show | get KEY | set KEY VALUE\n"
    "  programs [--dir DIR] list | add PATH | remove NAME\n"
    "Without --raw a message is read as mail: its attachments are cut to their\n"
    "headers before it is tokenised. In eval the true label answers every\n"
    "training question the mode asks; the counts are of the filter's own opinion.\n";

struct Command {
    const char* name;
    int (*run)(tools::Arguments&);
};

constexpr Command COMMANDS[] = {
    {"train", tools::runTrain},       {"classify", tools::runClassify},
    {"eval", tools::runEval},         {"show", tools::runShow},
    {"explain", tools::runExplain},   {"config", tools::runConfig},
    {"programs", tools::runPrograms},
};

constexpr int EXIT_USAGE = 2;
constexpr std::size_t OUTPUT_BUFFER_SIZE = 1 << 16;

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
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, argc < 2 ? stderr : stdout);
        return argc < 2 ? EXIT_USAGE : 0;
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
        } catch (const exceptions::Exception& exception) {
            std::fflush(stdout);
            std::fprintf(stderr, "zorbel-spam %s: %s\n", command.name,
                         exception.getMessage().c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "zorbel-spam: unknown command %s\n%s", argv[1], USAGE);
    return EXIT_USAGE;
}
