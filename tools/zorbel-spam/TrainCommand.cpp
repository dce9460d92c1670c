/*
 * Trains the stores on the named message files as good or spam. runInOrder reads and tokenises the
 * files on several threads through a read-only view of the engine, while the calling thread trains
 * each result in file order. A file that fails to read or train is reported and sets status 1. The
 * stores are saved once at the end, only if something was trained.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "Engine.h"
#include "InOrder.h"
#include "MessageFiles.h"

namespace tools {

namespace {

/// One message's tokens, or why it could not be read.
struct Tokenized {
    std::vector<std::string> tokens;
    std::optional<std::string> failure;
};

}  // namespace

int runTrain(Arguments& arguments) {
    const bool good = arguments.takeFlag("--good");
    const bool spam = arguments.takeFlag("--spam");
    const bool raw = arguments.takeFlag("--raw");
    const unsigned jobs = takeJobs(arguments);
    const auto dir = arguments.takeValue("--dir");
    const auto files = arguments.rest();
    // Giving both flags, or neither, is a usage error.
    if (good == spam) {
        throw UsageError("train needs exactly one of --good and --spam");
    }
    if (files.empty()) {
        throw UsageError("train needs at least one FILE");
    }
    Engine engine(programFolder(dir ? &*dir : nullptr));
    // The workers use only this const view, so tokenising never touches the engine that trains.
    const Engine& reading = engine;
    std::size_t trained = 0;
    int status = 0;
    // The messages are read and tokenised side by side, which touches no
    // store; only this thread trains, in the order the files were named.
    runInOrder<Tokenized>(
        files.size(), jobs,
        [&](std::size_t index) {
            Tokenized tokenized;
            tokenized.failure = handleMessageFile(files[index], [&](const std::string& bytes) {
                tokenized.tokens = tokensOf(reading, bytes, raw);
            });
            return tokenized;
        },
        [&](std::size_t index, Tokenized& tokenized) {
            // A training failure is caught per message like a read failure, so one bad file does
            // not stop the rest.
            std::optional<std::string> failure = std::move(tokenized.failure);
            if (!failure) {
                failure = failureOf(files[index],
                                    [&] { engine.databases().train(tokenized.tokens, spam); });
            }
            if (failure) {
                reportUnreadable(files[index], *failure);
                status = 1;
                return;
            }
            ++trained;
        });
    // When every file failed nothing is saved, yet the summary still prints "trained 0
    // message(s)".
    if (trained > 0) {
        engine.save(spam);
    }
    std::printf("trained %zu message(s) as %s\n", trained, spam ? "spam" : "good");
    return status;
}

}  // namespace tools
