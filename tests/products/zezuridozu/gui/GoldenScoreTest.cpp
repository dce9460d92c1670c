// The golden score table: fixed training mail, fixed probes, and the
// probabilities and verdicts they gave when the table was last accepted. A
// change in tokenising, in the statistics or in how mail is rewritten shows
// up here; a new table must be explained in its commit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "fakes/RecordingAssertionReporter.h"
#include "fakes/ScriptedTrainingPresenter.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "support/Corpora.h"
#include "support/InMemoryEngine.h"

namespace {

using products::zezuridozu::gui::TRAINING_MODE_OFF;

const char* const EXPECTATION_FILE = "golden/expected-scores.tsv";

const char* const EXTRA_PROBES[] = {"attachments/mixed.eml", "encodings/encoded-words.eml",
                                    "html/html-only.eml", "plain/simple-lf.eml"};

/// The corpus paths of one golden folder, in name order.
std::set<std::string> messagesIn(const std::string& folder) {
    std::set<std::string> paths;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZS_CORPORA_DIR) + "/golden/" + folder)) {
        if (entry.path().extension() == ".eml") {
            paths.insert("golden/" + folder + "/" + entry.path().filename().string());
        }
    }
    return paths;
}

TEST(GoldenScoreTest, ProbesScoreAsTheAcceptedTableSays) {
    tests::fakes::RecordingAssertionReporter assertions;
    tests::support::InMemoryEngine engine;
    tests::fakes::ScriptedTrainingPresenter presenter;
    products::zezuridozu::gui::ClassificationPathImpl path(engine.tokenizer, engine.databases,
                                                           engine.analyser, presenter);
    for (const bool spam : {false, true}) {
        for (const std::string& file : messagesIn(spam ? "spam" : "good")) {
            engine.databases.train(path.tokenizeMessage(tests::support::corpusMessage(file)), spam);
        }
    }
    ASSERT_EQ(engine.good.getNumberOfMessages(), 20u);
    ASSERT_EQ(engine.spam.getNumberOfMessages(), 20u);

    std::set<std::string> probes = messagesIn("probe");
    probes.insert(std::begin(EXTRA_PROBES), std::end(EXTRA_PROBES));
    std::string table;
    for (const std::string& probe : probes) {
        const auto outcome =
            path.classify(tests::support::corpusMessage(probe), {TRAINING_MODE_OFF, 1}, 0);
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%.6f\t%s\t%ld\n", probe.c_str(), outcome.probability,
                      util::spam::spamCategoryName(outcome.category), outcome.reply());
        table += line;
    }
    EXPECT_EQ(table, tests::support::corpusMessage(EXPECTATION_FILE)) << "scores now:\n" << table;
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST(GoldenScoreTest, AcceptedTableHoldsEveryCategory) {
    // A table without spam (or good, or uncertain) verdicts cannot show a
    // fault in that branch, however often it passes.
    const std::string table = tests::support::corpusMessage(EXPECTATION_FILE);
    for (const auto category : {util::spam::SpamCategory::Spam, util::spam::SpamCategory::Good,
                                util::spam::SpamCategory::Uncertain}) {
        const std::string name = util::spam::spamCategoryName(category);
        SCOPED_TRACE(name);
        EXPECT_NE(table.find("\t" + name + "\t"), std::string::npos);
    }
}

}  // namespace
