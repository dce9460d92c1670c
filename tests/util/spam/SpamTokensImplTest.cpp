#include "util/spam/SpamTokensImpl.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "support/TemporaryDirectory.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokenDatabasesImpl.h"

namespace {

using tests::fakes::RecordingAssertionReporter;
using tests::support::TemporaryDirectory;
using util::spam::SpamTokensImpl;
using Tokens = std::vector<std::string>;

std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int value : values) {
        result += static_cast<char>(value);
    }
    return result;
}

/// A store over a file in a temporary folder, wired as start-up wires it.
class SpamTokensImplTest : public testing::Test {
protected:
    std::unique_ptr<SpamTokensImpl> open(const std::string& name = "spam.dat") {
        return std::make_unique<SpamTokensImpl>(folder.file(name), loader, saver, reader, writer);
    }

    TemporaryDirectory folder;
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
};

class CountingObserver : public util::Observer {
public:
    void update(util::Subject& subject) override { seen.push_back(&subject); }
    std::vector<util::Subject*> seen;
};

TEST_F(SpamTokensImplTest, TrainingCountsMessagesNotOccurrences) {
    auto store = open();
    CountingObserver observer;
    store->attach(observer);
    store->attach(observer);

    store->addMessage({"a", "a", "a", "b"}, 1);
    store->addMessage({"a", "a", "a", "b"}, 1);
    store->addMessage({}, 1);

    EXPECT_EQ(store->getTokenCount("a"), 2u);
    EXPECT_EQ(store->getTokenCount("b"), 2u);
    EXPECT_EQ(store->getNumberOfMessages(), 3u);
    EXPECT_EQ(store->getTokenCount("c"), 0u);
    EXPECT_EQ(store->getNumberOfTokens(), 2u) << "looking a token up does not insert it";
    EXPECT_EQ(observer.seen.size(), 3u) << "attached once, told after every training";

    store->detach(observer);
    store->addMessage({"c"}, 1);
    EXPECT_EQ(observer.seen.size(), 3u);
}

TEST_F(SpamTokensImplTest, AMessageThatMakesTheTableGrowCountsEachTokenOnce) {
    auto store = open();
    Tokens tokens;
    for (int i = 0; i < 5000; ++i) {
        tokens.push_back("t" + std::to_string(i % 2500));  // each token twice
    }
    store->addMessage(tokens, 1);
    EXPECT_EQ(store->getNumberOfTokens(), 2500u);
    EXPECT_EQ(store->getTokenCount("t0"), 1u);
    EXPECT_EQ(store->getTokenCount("t2499"), 1u);
}

TEST_F(SpamTokensImplTest, SavesRecordsInByteOrderWhateverTheTrainingOrder) {
    auto store = open();
    store->addMessage({"now", "Buy"}, 1);
    store->addMessage({"Buy"}, 1);
    store->addMessage({}, 1);
    store->save();
    EXPECT_EQ(folder.read("spam.dat"), bytes({3, 0, 0, 0}) + "Buy" + bytes({0, 2, 0, 0, 0}) +
                                           "now" + bytes({0, 1, 0, 0, 0}));

    auto other = open("other.dat");
    other->addMessage({"\xff", "Buy", "Bu", "a"}, 1);
    other->addMessage({"a", "Buy"}, 1);
    other->save();
    EXPECT_EQ(folder.read("other.dat"),
              bytes({2, 0, 0, 0}) + "Bu" + bytes({0, 1, 0, 0, 0}) + "Buy" + bytes({0, 2, 0, 0, 0}) +
                  "a" + bytes({0, 2, 0, 0, 0}) + "\xff" + bytes({0, 1, 0, 0, 0}))
        << "unsigned byte order, a prefix first";
}

TEST_F(SpamTokensImplTest, SavedStoreLoadsBackWithTheSameCounts) {
    auto store = open();
    for (int i = 0; i < 50; ++i) {
        store->addMessage({"t" + std::to_string(i % 7), "common", "x" + std::to_string(i)}, 1);
    }
    store->save();
    auto loaded = open();
    EXPECT_EQ(loaded->getNumberOfMessages(), 50u);
    EXPECT_EQ(loaded->getNumberOfTokens(), store->getNumberOfTokens());
    EXPECT_EQ(loaded->getTokenCount("common"), 50u);
    EXPECT_EQ(loaded->getTokenCount("t3"), 7u);
    loaded->save();
    const std::string first = folder.read("spam.dat");
    open()->save();
    EXPECT_EQ(folder.read("spam.dat"), first);
}

TEST_F(SpamTokensImplTest, LoadsWhatItCanFromMissingShortAndDamagedFiles) {
    struct Row {
        const char* name;
        std::optional<std::string> file;
        std::uint32_t messages;
        std::vector<std::pair<std::string, std::uint32_t>> counts;
        std::vector<std::string> assertions;
    };
    const Row rows[] = {
        {"missing file", std::nullopt, 0, {}, {}},
        {"empty file", "", 0, {}, {}},
        {"count only", bytes({5, 0, 0, 0}), 5, {}, {}},
        {"largest count",
         bytes({0xff, 0xff, 0xff, 0xff}) + "a" + bytes({0, 0xff, 0xff, 0xff, 0xff}),
         4294967295u,
         {{"a", 4294967295u}},
         {}},
        {"three bytes", bytes({1, 2, 3}), 0, {}, {"_pos + elementSize <= _data.end()"}},
        {"record cut inside its count",
         bytes({2, 0, 0, 0}) + "ab" + bytes({0, 7, 0}),
         2,
         {{"ab", 0}},
         {"_pos + elementSize <= _data.end()"}},
        {"token without terminator",
         bytes({2, 0, 0, 0}) + "abc",
         2,
         {{"abc", 0}},
         {"_pos + elementSize <= _data.end()"}},
        {"repeated token: the later count wins",
         bytes({9, 0, 0, 0}) + "a" + bytes({0, 1, 0, 0, 0}) + "a" + bytes({0, 4, 0, 0, 0}),
         9,
         {{"a", 4}},
         {"_spamMap.find(token) == _spamMap.end()"}},
        {"count above the message count is kept",
         bytes({1, 0, 0, 0}) + "z" + bytes({0, 9, 0, 0, 0}),
         1,
         {{"z", 9}},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.file) {
            folder.write("case.dat", *row.file);
        } else {
            std::remove(folder.file("case.dat").c_str());
        }
        RecordingAssertionReporter assertions;
        auto store = open("case.dat");
        EXPECT_EQ(store->getNumberOfMessages(), row.messages);
        EXPECT_EQ(store->getNumberOfTokens(), row.counts.size());
        for (const auto& [token, count] : row.counts) {
            EXPECT_EQ(store->getTokenCount(token), count) << token;
        }
        EXPECT_EQ(assertions.expressions(), row.assertions);
    }
}

TEST_F(SpamTokensImplTest, CountsStopAtTheLargestValueInsteadOfWrappingToZero) {
    folder.write("full.dat",
                 bytes({0xff, 0xff, 0xff, 0xff}) + "a" + bytes({0, 0xff, 0xff, 0xff, 0xff}));
    auto store = open("full.dat");
    store->addMessage({"a"}, 1);
    EXPECT_EQ(store->getTokenCount("a"), 4294967295u);
    EXPECT_EQ(store->getNumberOfMessages(), 4294967295u);
}

TEST_F(SpamTokensImplTest, PairTrainsTheChosenStoreAndIsReadyWhenBothHoldAMessage) {
    auto good = open("good.dat");
    auto spam = open("spam.dat");
    util::spam::SpamTokenDatabasesImpl databases(*good, *spam);
    EXPECT_FALSE(databases.isReady());
    databases.train({"hello"}, false);
    EXPECT_FALSE(databases.isReady());
    databases.train({"viagra"}, true);
    EXPECT_TRUE(databases.isReady());
    EXPECT_EQ(databases.getGoodTokens().getTokenCount("hello"), 1u);
    EXPECT_EQ(databases.getSpamTokens().getTokenCount("hello"), 0u);
    EXPECT_EQ(databases.getSpamTokens().getTokenCount("viagra"), 1u);
}

}  // namespace
