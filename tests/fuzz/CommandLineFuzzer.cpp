// Feeds arbitrary bytes to the command-line splitter and the path helpers.
// Checks that no double quote reaches an argument, that the arguments joined
// the way this process's own command line is joined split back unchanged, and
// that the folder part of a path is a prefix of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SilentAssertionReporter.h"
#include "util/parser/ArgumentParserHelpers.h"
#include "util/parser/CommandLine.h"
#include "util/parser/CommandLineConverter.h"
#include "util/parser/CommandLineConverterException.h"
#include "windows/file/ProcessPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tests::fuzz::SilentAssertionReporter quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string withoutQuotes;
    for (char c : text) {
        if (c != '"') {
            withoutQuotes += c;
        }
    }
    if (withoutQuotes.rfind(util::parser::ArgumentParserHelpers::getDirectory(text), 0) != 0) {
        __builtin_trap();
    }
    if (withoutQuotes.find(util::parser::ArgumentParserHelpers::getFileName(text)) ==
        std::string::npos) {
        __builtin_trap();
    }

    try {
        const std::vector<std::string> arguments =
            util::parser::CommandLineConverter::convert(text);
        for (const std::string& argument : arguments) {
            if (argument.find('"') != std::string::npos) {
                __builtin_trap();
            }
        }
        if (util::parser::CommandLineConverter::convert(
                windows::file::joinCommandLine(arguments)) != arguments) {
            __builtin_trap();
        }
        util::parser::CommandLine commandLine(text);
        if (commandLine.getArgumentCount() != static_cast<int>(arguments.size()) ||
            commandLine.getArguments()[arguments.size()] != nullptr) {
            __builtin_trap();
        }
    } catch (const util::parser::CommandLineConverterException&) {
    }
    return 0;
}
