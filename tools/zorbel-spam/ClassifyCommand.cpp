#include <cstdio>

#include "Commands.h"
#include "Engine.h"
#include "Judgement.h"
#include "MessageFiles.h"
#include "exceptions/Exception.h"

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

void reportUnreadable(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zorbel-spam: %s: %s\n", path.c_str(), reason.c_str());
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
        std::string bytes;
        std::string error;
        if (!readMessageFile(file, bytes, error)) {
            reportUnreadable(file, error);
            status = 1;
            continue;
        }
        Judgement judgement{};
        try {
            judgement = raw ? judge(engine, engine.tokenizer.tokenize(bytes), sensitivity)
                            : judgeByPath(engine, bytes, sensitivity);
        } catch (const exceptions::Exception& exception) {
            reportUnreadable(file, exception.getMessage());
            status = 1;
            continue;
        }
        std::printf("%s\t%.17g\t%s\n", file.c_str(), judgement.probability,
                    util::spam::spamCategoryName(judgement.category));
    }
    return status;
}

}  // namespace tools
