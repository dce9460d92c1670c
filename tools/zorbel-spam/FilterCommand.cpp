#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "DescriptorStreams.h"
#include "FailureText.h"
#include "PipeFilter.h"
#include "PipeOptions.h"
#include "windows/file/ProcessPaths.h"

namespace tools {

int runFilter(int argc, char** argv) {
    // The pipe client lies beside this program. It is a program of its own
    // because a mail delivery program starts it for every message, and this
    // one loads the whole engine first.
    std::string pipe;
    try {
        pipe = std::filesystem::path(windows::file::getModuleFileName())
                   .replace_filename(pipe::PIPE_PROGRAM)
                   .string();
        std::vector<char*> words{const_cast<char*>(pipe::PIPE_PROGRAM)};
        words.insert(words.end(), argv, argv + argc);
        words.push_back(nullptr);
        std::fflush(stdout);
        ::execv(pipe.c_str(), words.data());
        const std::string reason = std::error_code(errno, std::generic_category()).message();
        std::fprintf(stderr, "zorbel-spam filter: cannot start %s (%s)\n", pipe.c_str(),
                     reason.c_str());
    } catch (...) {
        std::fprintf(stderr, "zorbel-spam filter: %s\n", describeCurrentFailure().c_str());
    }
    // The message must still reach the mailbox: it passes unchanged, with
    // the status of no verdict.
    std::signal(SIGPIPE, SIG_IGN);
    const pipe::StreamResult copied = pipe::copyRest(STDIN_FILENO, STDOUT_FILENO);
    if (!copied.ok()) {
        const std::string reason = std::error_code(copied.error, std::generic_category()).message();
        std::fprintf(stderr, "zorbel-spam filter: cannot pass the message on (%s)\n",
                     reason.c_str());
        return pipe::exitStatus(pipe::PipeVerdict::OutputFailed);
    }
    return pipe::exitStatus(pipe::PipeVerdict::NoVerdict);
}

}  // namespace tools
