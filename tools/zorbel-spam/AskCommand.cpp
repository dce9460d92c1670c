/*
 * Runs the ask command. Each file's message, without its envelope line, goes as a classification
 * request to the running program's main window, and the file name and numeric answer are printed
 * on standard output. Timeouts come from the pipe client's own parser, and a message too large for
 * a request is refused without contacting the program. The command stops at once with
 * EXIT_NO_PROGRAM when no program is running; other failures set EXIT_FAILURE, and the remaining
 * files are still asked.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include "Commands.h"
#include "MessageFiles.h"
#include "PipeFilterImpl.h"
#include "PipeOptions.h"
#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "util/tagging/MailEnvelope.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/channel/WireFormat.h"

namespace tools {

namespace {

namespace channel = windows::window::channel;

/// The length word of the block comes before the message.
constexpr std::size_t LARGEST_MESSAGE = channel::MAX_COPY_DATA_BYTES - sizeof(std::uint32_t);

channel::ClientTimeouts takeTimeouts(Arguments& arguments) {
    const auto timeout = arguments.takeValue("--timeout");
    if (!timeout) {
        return {};
    }
    // The pipe client's rule for --timeout, so both tools take the same words.
    const pipe::PipeOptions options = pipe::parsePipeOptions({"--timeout", *timeout});
    // A bad value reaches the user as the pipe parser's own sentence, raised as a UsageError.
    if (!options.problem.empty()) {
        throw UsageError(options.problem);
    }
    return options.timeouts;
}

}  // namespace

int runAsk(Arguments& arguments) {
    const channel::ClientTimeouts timeouts = takeTimeouts(arguments);
    // The timeout is taken before rest(), which throws on any option still left.
    const auto files = arguments.rest();
    if (files.empty()) {
        throw UsageError("ask needs at least one FILE");
    }
    channel::MessageClientImpl client(timeouts);
    int status = 0;
    for (const std::string& file : files) {
        bool noProgram = false;
        const bool read = withMessageFile(file, [&](const std::string& bytes) {
            const std::string_view whole(bytes);
            const std::string_view message = whole.substr(util::tagging::envelopeLength(whole));
            // The size is checked before the block is built, so an oversized file is reported and
            // skipped without a request being sent.
            if (message.size() > LARGEST_MESSAGE) {
                reportUnreadable(file, "larger than the " + std::to_string(LARGEST_MESSAGE) +
                                           " bytes a request may carry");
                status = EXIT_FAILURE;
                return;
            }
            const std::string block = channel::classificationBlock(message);
            const channel::ClientReply reply = client.sendCopyData(
                channel::RuntimeFolder::MAIN_WINDOW, 0, pipe::PipeFilterImpl::CLASSIFY_REQUEST,
                block.data(), static_cast<std::uint32_t>(block.size()));
            const bool verdict = reply.kind == channel::ReplyKind::Answered &&
                                 (reply.result == products::zezuridozu::gui::REPLY_SPAM ||
                                  reply.result == products::zezuridozu::gui::REPLY_NOT_SPAM);
            if (verdict) {
                std::printf("%s\t%lld\n", file.c_str(), static_cast<long long>(reply.result));
                // Flushing after each file lets a reader of the output see every verdict as soon
                // as it arrives.
                std::fflush(stdout);
                return;
            }
            // Returning from the callback cannot end the file loop, so noProgram carries the
            // condition out and is checked once withMessageFile returns.
            if (reply.kind == channel::ReplyKind::NoProgram) {
                noProgram = true;
                std::fprintf(stderr,
                             "zorbel-spam ask: zorbel-spam-filter is not running for this user, "
                             "so nobody can judge %s (%s) Start it first: ./run.sh, or "
                             "build/bin/zorbel-spam-filter.\n",
                             file.c_str(), reply.detail.c_str());
                return;
            }
            std::fprintf(stderr, "zorbel-spam ask: no verdict for %s: %s\n", file.c_str(),
                         reply.kind == channel::ReplyKind::Answered
                             ? ("the program answered " + std::to_string(reply.result)).c_str()
                             : reply.detail.c_str());
            status = EXIT_FAILURE;
        });
        if (noProgram) {
            return EXIT_NO_PROGRAM;
        }
        // A file that could not be read sets failure but does not stop the loop; a later success
        // never clears it.
        status = read ? status : EXIT_FAILURE;
    }
    return status;
}

}  // namespace tools
