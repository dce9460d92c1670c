#include <cstdio>

#include "Commands.h"
#include "Engine.h"
#include "Judgement.h"
#include "MessageFiles.h"

namespace tools {

int takeSensitivity(Arguments& arguments) {
    const auto value = arguments.takeValue("--sensitivity");
    if (!value || *value == "1") {
        return 1;
    }
    if (*value == "0") {
        return 0;
    }
    throw UsageError("--sensitivity takes 0 or 1, not " + *value);
}

int runClassify(Arguments& arguments) {
    const bool raw = arguments.takeFlag("--raw");
    const int sensitivity = takeSensitivity(arguments);
    const auto dir = arguments.takeValue("--dir");
    const auto files = arguments.rest();
    if (files.empty()) {
        throw UsageError("classify needs at least one FILE");
    }
    Engine engine(programFolder(dir ? &*dir : nullptr));
    int status = 0;
    for (const std::string& file : files) {
        const bool judged = withMessageFile(file, [&](const std::string& bytes) {
            const Judgement judgement =
                raw ? judge(engine, engine.tokenizer.tokenize(bytes), sensitivity)
                    : judgeByPath(engine, bytes, sensitivity);
            std::printf("%s\t%.17g\t%s\n", file.c_str(), judgement.probability,
                        util::spam::spamCategoryName(judgement.category));
        });
        status = judged ? status : 1;
    }
    return status;
}

}  // namespace tools
