/*
 * Exercises SpamTokensImpl, a per-message token counter kept in a file, wired to the real file
 * loader, saver and raw database reader and writer. Tests train it with addMessage and read it
 * back through its count getters or through the bytes that save writes. The file holds a four-byte
 * little-endian message count, then records of token bytes, a zero byte and a four-byte
 * little-endian count, sorted by unsigned byte order. Loading keeps whatever it can read and
 * reports any damage through assertions. The first later save copies the damaged file aside before
 * overwriting it.
 */
#include "util/spam/SpamTokensImpl.h"

#include <gtest/gtest.h>

#include <regex>

#include "fakes/RecordingAssertionReporter.h"
#include "io/file/CouldNotSaveFileException.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "platform/posix/FolderEntries.h"
#include "support/TemporaryDirectory.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokenDatabasesImpl.h"

namespace {

using tests::fakes::RecordingAssertionReporter;
using tests::support::TemporaryDirectory;
using util::spam::SpamTokensImpl;
using Tokens = std::vector<std::string>;

// Each value becomes one byte, so tests can spell file contents exactly. For example, 0xff gives
// the byte 0xff.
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
    // Each call builds a new store that loads its file on construction, so reopening a name after
    // save reads back what was written.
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
    // Records every notification, so the vector's size counts notifications and a duplicate
    // delivery shows up twice.
    void update(util::Subject& subject) override { seen.push_back(&subject); }
    std::vector<util::Subject*> seen;
};

TEST_F(SpamTokensImplTest, TrainingCountsMessagesNotOccurrences) {
    auto store = open();
    CountingObserver observer;
    store->attach(observer);
    // A second attach of the same observer must not add a second notification per training.
    store->attach(observer);

    store->addMessage({"a", "a", "a", "b"}, 1);
    store->addMessage({"a", "a", "a", "b"}, 1);
    // An empty token list still adds one to the message count.
    store->addMessage({}, 1);

    // Three occurrences of "a" within one message count once, so two messages give 2.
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
    // 5000 occurrences of 2500 distinct tokens in a single message make the table grow partway
    // through. Each token must still end at count 1.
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
    // Worked layout: a count of 3, then "Buy" with 2 and "now" with 1. Records follow byte order,
    // not training order, and the empty message raises only the message count.
    store->save();
    EXPECT_EQ(folder.read("spam.dat"), bytes({3, 0, 0, 0}) + "Buy" + bytes({0, 2, 0, 0, 0}) +
                                           "now" + bytes({0, 1, 0, 0, 0}));

    auto other = open("other.dat");
    // Comparison is by unsigned byte, so "\xff" sorts last, 'B' (0x42) sorts before 'a' (0x61),
    // and "Bu" sorts before "Buy" because a prefix comes first.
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
    // Tokens whose lengths take one, two and three length bytes in memory.
    const std::string longTokens[] = {std::string(127, 'a'), std::string(128, 'b'),
                                      std::string(20000, 'c')};
    for (const std::string& token : longTokens) {
        // A second argument of 0 trains the tokens without adding to the message count, so the
        // total stays 50.
        store->addMessage({token}, 0);
    }
    store->save();
    auto loaded = open();
    EXPECT_EQ(loaded->getNumberOfMessages(), 50u);
    EXPECT_EQ(loaded->getNumberOfTokens(), store->getNumberOfTokens());
    EXPECT_EQ(loaded->getTokenCount("common"), 50u);
    EXPECT_EQ(loaded->getTokenCount("t3"), 7u);
    for (const std::string& token : longTokens) {
        EXPECT_EQ(loaded->getTokenCount(token), 1u) << token.size();
        // A lookup one byte shorter must miss, which shows that each stored length, including the
        // multi-byte ones, survived the round trip.
        EXPECT_EQ(loaded->getTokenCount(token.substr(1)), 0u) << token.size();
    }
    // Saving the loaded store and then reopening and saving again must give identical bytes, so
    // repeated load and save cycles are stable.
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
    // A cut record keeps its token with count 0, and a token with no terminator is kept whole.
    // Fewer than four bytes leave the message count at 0. Each of these reports a read past the
    // end. A repeated token keeps its later count and reports the duplicate. A count above the
    // message count is accepted without a report.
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
        // Rows without a file delete the previous row's file, so each row loads only its own
        // bytes.
        if (row.file) {
            folder.write("case.dat", *row.file);
        } else {
            std::remove(folder.file("case.dat").c_str());
        }
        // Created before the store so that it captures the reports raised during loading.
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

TEST_F(SpamTokensImplTest, ALargeStoreLoadsWholeAndARepeatedTokenKeepsItsLaterCount) {
    // Large enough that loading fills the table in slot order, not file order.
    constexpr int TOKENS = 300000;
    std::string file = bytes({7, 0, 0, 0});
    const auto record = [&file](const std::string& token, int count) {
        // A record carries only the count's low and high bytes, which is enough here because every
        // count stays at or below 1000.
        file += token + bytes({0, count & 0xff, count >> 8, 0, 0});
    };
    for (int i = 0; i < TOKENS; ++i) {
        record("t" + std::to_string(i), i % 1000 + 1);
    }
    // This later record must replace t123's earlier count of 124 (123 % 1000 + 1).
    record("t123", 999);
    folder.write("large.dat", file);

    RecordingAssertionReporter assertions;
    auto store = open("large.dat");
    EXPECT_EQ(store->getNumberOfTokens(), static_cast<std::uint32_t>(TOKENS));
    EXPECT_EQ(store->getTokenCount("t123"), 999u);
    std::size_t wrong = 0;
    // Samples every seventh token. t123 is skipped because its count was replaced.
    for (int i = 0; i < TOKENS; i += 7) {
        wrong += i != 123 && store->getTokenCount("t" + std::to_string(i)) !=
                                 static_cast<std::uint32_t>(i % 1000 + 1);
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(store->getTokenCount("t" + std::to_string(TOKENS)), 0u);
    EXPECT_EQ(assertions.expressions(),
              std::vector<std::string>{"_spamMap.find(token) == _spamMap.end()"});
}

// Lists the folder through the platform helper. The tests below expect the store's own file at
// index 0.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    platform::posix::listFolder(folder, names);
    return names;
}

TEST_F(SpamTokensImplTest, FirstSaveOverADamagedFileKeepsItBesideUnderADatedName) {
    struct Row {
        const char* name;
        std::string file;
        std::string saved;  // what could be read, after training "new" once
    };
    const Row rows[] = {
        {"cut inside a record's count", bytes({2, 0, 0, 0}) + "ab" + bytes({0, 7, 0}),
         bytes({3, 0, 0, 0}) + "ab" + bytes({0, 0, 0, 0, 0}) + "new" + bytes({0, 1, 0, 0, 0})},
        {"token without terminator", bytes({2, 0, 0, 0}) + "abc",
         bytes({3, 0, 0, 0}) + "abc" + bytes({0, 0, 0, 0, 0}) + "new" + bytes({0, 1, 0, 0, 0})},
        {"cut inside the message count", bytes({1, 2, 3}),
         bytes({1, 0, 0, 0}) + "new" + bytes({0, 1, 0, 0, 0})},
        {"repeated token",
         bytes({9, 0, 0, 0}) + "a" + bytes({0, 1, 0, 0, 0}) + "a" + bytes({0, 4, 0, 0, 0}),
         bytes({10, 0, 0, 0}) + "a" + bytes({0, 4, 0, 0, 0}) + "new" + bytes({0, 1, 0, 0, 0})},
    };
    // A kept copy takes the store file's name plus ".damaged-" and digit groups of four, two, two
    // and six.
    const std::regex keptName(R"(case\.dat\.damaged-\d{4}-\d{2}-\d{2}-\d{6})");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryDirectory caseFolder;
        const std::string fileName = caseFolder.file("case.dat");
        caseFolder.write("case.dat", row.file);
        RecordingAssertionReporter assertions;
        SpamTokensImpl store(fileName, loader, saver, reader, writer);
        // Drops the reports raised while loading, so only the one raised by save is checked.
        assertions.clear();

        store.addMessage({"new"}, 1);
        store.save();

        const std::vector<std::string> names = namesIn(caseFolder.path());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "case.dat");
        EXPECT_TRUE(std::regex_match(names[1], keptName)) << names[1];
        // The copy holds the damaged bytes unchanged, while the store file is rewritten from what
        // was read plus the new training. For example, the repeated-token row saves a count of 10
        // (9 + 1) and "a" with its later count of 4.
        EXPECT_EQ(caseFolder.read(names[1]), row.file) << "the damaged bytes, as they were";
        EXPECT_EQ(caseFolder.read("case.dat"), row.saved);
        ASSERT_EQ(assertions.expressions().size(), 1u);
        EXPECT_EQ(assertions.expressions()[0],
                  "The token store '" + fileName +
                      "' was damaged when it was loaded; the damaged file is kept as '" +
                      caseFolder.file(names[1]) +
                      "' and the store is saved with what could be read.");

        // A second save must neither copy the file again nor report again.
        store.save();
        EXPECT_EQ(namesIn(caseFolder.path()).size(), 2u) << "kept once, not at every save";
        EXPECT_EQ(assertions.expressions().size(), 1u);
    }
}

TEST_F(SpamTokensImplTest, SoundFilesAreSavedOverWithoutACopy) {
    // An empty file, a count-only file and one well-formed record are all sound. The empty one is
    // saved back as a zero message count.
    for (const std::string& file :
         {std::string(), bytes({5, 0, 0, 0}), bytes({1, 0, 0, 0}) + "a" + bytes({0, 1, 0, 0, 0})}) {
        SCOPED_TRACE(testing::PrintToString(file));
        TemporaryDirectory caseFolder;
        caseFolder.write("case.dat", file);
        RecordingAssertionReporter assertions;
        SpamTokensImpl store(caseFolder.file("case.dat"), loader, saver, reader, writer);
        store.save();
        EXPECT_EQ(namesIn(caseFolder.path()), std::vector<std::string>{"case.dat"});
        EXPECT_EQ(caseFolder.read("case.dat"), file.empty() ? bytes({0, 0, 0, 0}) : file);
        EXPECT_TRUE(assertions.reports().empty());
    }
}

TEST_F(SpamTokensImplTest, KeptCopiesNeverReplaceEarlierOnes) {
    const std::string damaged = bytes({1, 2, 3});
    RecordingAssertionReporter assertions;
    for (int run = 0; run < 3; ++run) {
        // Rewriting the damaged bytes before each run makes every new store find damage, so three
        // runs leave three copies.
        folder.write("case.dat", damaged);
        open("case.dat")->save();
    }
    std::vector<std::string> kept = namesIn(folder.path());
    ASSERT_EQ(kept.size(), 4u);
    kept.erase(kept.begin());  // case.dat
    for (const std::string& name : kept) {
        EXPECT_EQ(folder.read(name), damaged) << name;
    }
    const std::string& stem = kept[0];
    // The suffixes show only when all three copies share a stamp: the second gets -2 and the third
    // -3, so no copy replaces an earlier one.
    if (kept[2].rfind(stem, 0) == 0) {  // all three within one second
        EXPECT_EQ(kept[1], stem + "-2");
        EXPECT_EQ(kept[2], stem + "-3");
    }
}

/// Saves through the real saver, except that copies of damaged files fail.
class SaverThatCannotKeepCopies : public io::file::FileSaver {
public:
    // Refuses only names of damaged copies, so any failure in the store's own save must come from
    // the copy step.
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode extraMode) override {
        if (fileName.find(".damaged-") != std::string::npos) {
            throw io::file::CouldNotSaveFileException("no room for the copy");
        }
        _saver.save(fileName, data, extraMode);
    }

private:
    io::file::FileSaverImpl _saver;
};

TEST_F(SpamTokensImplTest, ADamagedFileThatCannotBeKeptIsNotSavedOver) {
    const std::string damaged = bytes({2, 0, 0, 0}) + "ab" + bytes({0, 7, 0});
    folder.write("case.dat", damaged);
    RecordingAssertionReporter assertions;
    SaverThatCannotKeepCopies failingSaver;
    SpamTokensImpl store(folder.file("case.dat"), loader, failingSaver, reader, writer);
    store.addMessage({"new"}, 1);

    // Save fails while the copy cannot be made, and the next save tries the copy again.
    EXPECT_THROW(store.save(), io::file::CouldNotSaveFileException);
    EXPECT_THROW(store.save(), io::file::CouldNotSaveFileException) << "tried again, not skipped";

    // The damaged file stays as it was, and the in-memory training survives both failed saves.
    EXPECT_EQ(folder.read("case.dat"), damaged);
    EXPECT_EQ(store.getTokenCount("new"), 1u);
}

TEST_F(SpamTokensImplTest, CountsStopAtTheLargestValueInsteadOfWrappingToZero) {
    folder.write("full.dat",
                 bytes({0xff, 0xff, 0xff, 0xff}) + "a" + bytes({0, 0xff, 0xff, 0xff, 0xff}));
    auto store = open("full.dat");
    // The token count and the message count both start at the 32-bit maximum, and one more
    // training leaves each of them there.
    store->addMessage({"a"}, 1);
    EXPECT_EQ(store->getTokenCount("a"), 4294967295u);
    EXPECT_EQ(store->getNumberOfMessages(), 4294967295u);
}

TEST_F(SpamTokensImplTest, PairTrainsTheChosenStoreAndIsReadyWhenBothHoldAMessage) {
    auto good = open("good.dat");
    auto spam = open("spam.dat");
    // A true second argument to train picks the spam store, and false picks the good store.
    util::spam::SpamTokenDatabasesImpl databases(*good, *spam);
    EXPECT_FALSE(databases.isReady());
    databases.train({"hello"}, false);
    // One trained store is not enough, because isReady needs a message in each store.
    EXPECT_FALSE(databases.isReady());
    databases.train({"viagra"}, true);
    EXPECT_TRUE(databases.isReady());
    EXPECT_EQ(databases.getGoodTokens().getTokenCount("hello"), 1u);
    EXPECT_EQ(databases.getSpamTokens().getTokenCount("hello"), 0u);
    EXPECT_EQ(databases.getSpamTokens().getTokenCount("viagra"), 1u);
}

}  // namespace
