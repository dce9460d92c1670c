/*
 * Implements the explain command. It reads one message file, loads the program folder's stores,
 * and classifies the message on the classification path with training off, so the stores stay as
 * they were. It then prints the probability, the category with its good and spam thresholds, and
 * one line per evidence token with its f value and its good and spam counts.
 */
#include <cstdio>

#include "Commands.h"
#include "Engine.h"
#include "Judgement.h"
#include "MessageFiles.h"
#include "products/zezuridozu/gui/TrainingModes.h"

namespace tools {

int runExplain(Arguments& arguments) {
    const int sensitivity = takeSensitivity(arguments);
    const auto dir = arguments.takeValue("--dir");
    const auto files = arguments.rest();
    if (files.size() != 1) {
        throw UsageError("explain needs one FILE");
    }
    std::string bytes;
    // The file is read before any store is loaded, so an unreadable file returns 1 without
    // building the engine.
    if (!withMessageFile(files.front(), [&](const std::string& read) { bytes = read; })) {
        return 1;
    }
    Engine engine(programFolder(dir ? &*dir : nullptr));
    const auto outcome = engine.path().classify(
        bytes, {products::zezuridozu::gui::TRAINING_MODE_OFF, sensitivity}, 0);
    std::printf("probability %.6f\ncategory %s (good below %.6f, spam above %.6f)\n",
                outcome.probability, util::spam::spamCategoryName(outcome.category),
                outcome.thresholds.tmin, outcome.thresholds.tmax);
    // When a store is empty, only the verdict is printed and the exit status stays 0.
    if (!engine.databases().isReady()) {
        std::printf("no evidence: a token store is still empty\n");
        return 0;
    }
    std::printf("evidence, most telling first:\ntoken\tf\tgood\tspam\n");
    // Features print in the order the path's evidence lists them.
    for (const auto& feature : outcome.evidence.features) {
        std::printf("%s\t%.6f\t%u\t%u\n", feature.token.c_str(), feature.robinsonProbability,
                    static_cast<unsigned>(feature.goodCount),
                    static_cast<unsigned>(feature.spamCount));
    }
    return 0;
}

}  // namespace tools
