/*
 * Implements the eval command. It replays a corpus listing against an Engine that starts with
 * empty in-memory stores, judging each message in listed order and training as --mode says, so
 * each verdict rests only on the messages before it. With --raw the tokens are judged directly and
 * trained into the database pair; otherwise the classification path does both, and a scripted user
 * gives the true label. Each message gets one tab-separated line, followed by a totals line. An
 * unreadable message sets status 1 and is left out of every count.
 */
#include <chrono>
#include <cstdio>

#include "Commands.h"
#include "Engine.h"
#include "Judgement.h"
#include "MessageFiles.h"
#include "ProgressBar.h"
#include "corpus/CorpusOrder.h"
#include "products/zezuridozu/gui/TrainingModes.h"

namespace tools {

namespace {

using products::zezuridozu::gui::TRAINING_MODE_ALWAYS;
using products::zezuridozu::gui::TRAINING_MODE_AUTOMATIC;
using products::zezuridozu::gui::TRAINING_MODE_OFF;

// An absent --mode means always.
int takeTrainingMode(Arguments& arguments) {
    const auto value = arguments.takeValue("--mode");
    if (!value || *value == "always") {
        return TRAINING_MODE_ALWAYS;
    }
    if (*value == "automatic") {
        return TRAINING_MODE_AUTOMATIC;
    }
    if (*value == "off") {
        return TRAINING_MODE_OFF;
    }
    throw UsageError("--mode takes always, automatic or off, not " + *value);
}

using corpus::CorpusEntry;

bool shouldTrain(int mode, util::spam::SpamCategory category) {
    // always trains every message, automatic trains only an Uncertain verdict, and off never
    // trains.
    return mode == TRAINING_MODE_ALWAYS ||
           (mode == TRAINING_MODE_AUTOMATIC && category == util::spam::SpamCategory::Uncertain);
}

/// Judges one message in raw mode, training it as the mode says.
Judgement judgeRaw(Engine& engine, const std::string& bytes, const CorpusEntry& entry, int mode,
                   int sensitivity) {
    // The same token list is judged first and then trained, so a message never counts as evidence
    // for its own verdict.
    const auto tokens = engine.tokenizer.tokenize(bytes);
    const Judgement judgement = judge(engine, tokens, sensitivity);
    if (shouldTrain(mode, judgement.category)) {
        engine.databases().train(tokens, entry.spam);
    }
    return judgement;
}

/// Judges one message on the classification path; the scripted user answers
/// every training question with the true label.
Judgement judgeParsed(Engine& engine, const std::string& bytes, const CorpusEntry& entry, int mode,
                      int sensitivity) {
    // The answer must be set before classify, because the path may ask the user during classify;
    // whether it asks depends on the mode and sensitivity passed with it.
    engine.user.setAnswer(entry.spam);
    const auto outcome = engine.path().classify(bytes, {mode, sensitivity}, 0);
    return {outcome.probability, outcome.category};
}

}  // namespace

int runEval(Arguments& arguments) {
    const bool raw = arguments.takeFlag("--raw");
    const int sensitivity = takeSensitivity(arguments);
    const int mode = takeTrainingMode(arguments);
    const auto root = arguments.takeValue("--root");
    const auto rest = arguments.rest();
    if (!root || rest.size() != 1) {
        throw UsageError("eval needs --root DIR and one LIST");
    }
    // The listing's order is the order of training, so a different order can give different
    // verdicts.
    const std::vector<CorpusEntry> entries = corpus::readCorpusOrder(rest.front());

    // Stores held only in memory, never saved, so each run starts from nothing.
    Engine engine;
    std::size_t messages = 0, falsePositives = 0, falseNegatives = 0, uncertain = 0;
    int status = 0;
    ProgressBar progress(entries.size());
    const auto start = std::chrono::steady_clock::now();
    for (const CorpusEntry& entry : entries) {
        progress.advance();
        const std::string path = *root + "/" + entry.path;
        Judgement judgement{};
        // withMessageFile returns false for a file it could not read; that message gets no line
        // and no count.
        if (!withMessageFile(path, [&](const std::string& bytes) {
                judgement = raw ? judgeRaw(engine, bytes, entry, mode, sensitivity)
                                : judgeParsed(engine, bytes, entry, mode, sensitivity);
            })) {
            status = 1;
            continue;
        }
        // Uncertain counts as good here: an uncertain spam is a false negative, and an uncertain
        // ham is not a false positive.
        const bool verdictSpam = judgement.category == util::spam::SpamCategory::Spam;
        std::printf("%s\t%s\t%.17g\t%s\t%s\n", entry.index.c_str(), entry.spam ? "spam" : "ham",
                    judgement.probability, util::spam::spamCategoryName(judgement.category),
                    verdictSpam ? "spam" : "good");
        ++messages;
        // Each bool adds 0 or 1.
        falsePositives += !entry.spam && verdictSpam;
        falseNegatives += entry.spam && !verdictSpam;
        uncertain += judgement.category == util::spam::SpamCategory::Uncertain;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The rate divides messages by the whole loop's time, reading and printing included: 500
    // messages in 2.5 s print "200 msg/s". A zero elapsed time prints 0 instead of dividing.
    std::printf(
        "messages %zu, false positives %zu, false negatives %zu, uncertain %zu, %.0f msg/s\n",
        messages, falsePositives, falseNegatives, uncertain,
        seconds > 0 ? static_cast<double>(messages) / seconds : 0.0);
    return status;
}

}  // namespace tools
