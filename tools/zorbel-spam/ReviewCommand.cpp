#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "FailureText.h"
#include "windows/file/ProcessPaths.h"

namespace tools {

int execReview(int argc, char** argv) {
    // The dialog lives in a program of its own beside this one, so that the
    // other commands (above all the one run for every incoming message)
    // never load GTK and WebKit.
    std::string program;
    try {
        const std::string executable = windows::file::getModuleFileName();
        program = executable.substr(0, executable.rfind('/') + 1) + REVIEW_PROGRAM;
    } catch (...) {
        std::fprintf(stderr, "zorbel-spam review: %s\n", describeCurrentFailure().c_str());
        return EXIT_FAILURE;
    }
    std::vector<char*> words{program.data()};
    words.insert(words.end(), argv, argv + argc);
    words.push_back(nullptr);
    std::fflush(stdout);
    ::execv(program.c_str(), words.data());
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    std::fprintf(stderr, "zorbel-spam review: cannot start %s (%s)\n", program.c_str(),
                 reason.c_str());
    return EXIT_FAILURE;
}

}  // namespace tools
