#include <cstdio>

#include "Commands.h"
#include "Engine.h"
#include "MessageFiles.h"

namespace tools {

int runTrain(Arguments& arguments) {
    const bool good = arguments.takeFlag("--good");
    const bool spam = arguments.takeFlag("--spam");
    const bool raw = arguments.takeFlag("--raw");
    const auto dir = arguments.takeValue("--dir");
    const auto files = arguments.rest();
    if (good == spam) {
        throw UsageError("train needs exactly one of --good and --spam");
    }
    if (files.empty()) {
        throw UsageError("train needs at least one FILE");
    }
    Engine engine(programFolder(dir ? &*dir : nullptr));
    std::size_t trained = 0;
    int status = 0;
    for (const std::string& file : files) {
        const bool read = withMessageFile(file, [&](const std::string& bytes) {
            engine.databases().train(tokensOf(engine, bytes, raw), spam);
            ++trained;
        });
        status = read ? status : 1;
    }
    if (trained > 0) {
        engine.save(spam);
    }
    std::printf("trained %zu message(s) as %s\n", trained, spam ? "spam" : "good");
    return status;
}

}  // namespace tools
