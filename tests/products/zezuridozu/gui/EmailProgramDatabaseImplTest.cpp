/*
 * Tests EmailProgramDatabaseImpl over an in-memory file store. The file holds records of a name
 * and a description, each ended by a zero byte. The database keeps its programs in descending byte
 * order of their descriptions, and save writes them in that order. Opening a new instance reads
 * whatever the last save left, which lets tests check round trips. add and remove notify attached
 * observers, and only save touches the file. Misuse and truncated files record an assertion and
 * carry on, while load and save errors reach the caller as exceptions.
 */
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"

#include <gtest/gtest.h>

#include "fakes/InMemoryFiles.h"
#include "fakes/RecordingAssertionReporter.h"
#include "fakes/RecordingObserver.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"

namespace {

using products::zezuridozu::gui::EmailProgram;
using products::zezuridozu::gui::EmailProgramDatabaseImpl;
using Entries = std::vector<std::pair<std::string, std::string>>;
using namespace std::string_literals;

// Key of the single file in the in-memory store that the database reads and writes.
constexpr const char* FILE_NAME = "./system/emailprograms.dat";

class EmailProgramDatabaseImplTest : public testing::Test {
protected:
    // The in-memory files object is passed in three roles; a fresh instance loads the stored bytes
    // as they are now.
    std::unique_ptr<EmailProgramDatabaseImpl> open() {
        return std::make_unique<EmailProgramDatabaseImpl>(FILE_NAME, files, files, files, reader,
                                                          writer);
    }

    // Replaces the stored file before opening, so the database starts from exactly these bytes.
    std::unique_ptr<EmailProgramDatabaseImpl> openWith(const std::string& bytes) {
        files.files[FILE_NAME] = bytes;
        return open();
    }

    // Name and description pairs in the order getPrograms returns them, which is the sorted order.
    static Entries entries(const EmailProgramDatabaseImpl& database) {
        Entries result;
        for (const EmailProgram& program : database.getPrograms()) {
            result.emplace_back(program.getName(), program.getDescription());
        }
        return result;
    }

    tests::fakes::InMemoryFiles files;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    tests::fakes::RecordingAssertionReporter assertions;
};

TEST_F(EmailProgramDatabaseImplTest, LoadsInDescendingOrderOfDescriptionsAndSavesThatOrder) {
    // "Beta" is greater than "Alpha", so a.exe comes first even though b.exe is stored first.
    auto database = openWith("b.exe\0Alpha\0a.exe\0Beta\0"s);
    EXPECT_EQ(entries(*database), (Entries{{"a.exe", "Beta"}, {"b.exe", "Alpha"}}));
    database->save();
    EXPECT_EQ(files.files[FILE_NAME], "a.exe\0Beta\0b.exe\0Alpha\0"s);
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST_F(EmailProgramDatabaseImplTest, OrderIsByteOrderOfDescriptions) {
    auto database = open();
    // Byte order, not letter order: 0xC3 is above every ASCII byte and 'f' (0x66) is above 'K',
    // 'E' and 'B', so the accented name leads and the empty description comes last.
    for (const auto& [name, description] : Entries{{"balsa", "Balsa"},
                                                   {"fetchmail", "fetchmail"},
                                                   {"kmail", "KMail"},
                                                   {"evolution", "Evolution"},
                                                   {"x", "\xc3\x89lan"},
                                                   {"empty", ""}}) {
        database->add(name, description);
    }
    EXPECT_EQ(entries(*database), (Entries{{"x", "\xc3\x89lan"},
                                           {"fetchmail", "fetchmail"},
                                           {"kmail", "KMail"},
                                           {"evolution", "Evolution"},
                                           {"balsa", "Balsa"},
                                           {"empty", ""}}));
}

TEST_F(EmailProgramDatabaseImplTest, MissingOrEmptyFileIsAnEmptyListAndNothingIsCreated) {
    auto missing = open();
    EXPECT_TRUE(missing->getPrograms().empty());
    // Opening a missing file writes nothing.
    EXPECT_TRUE(files.saves.empty());
    missing->save();
    // Saving an empty list writes an empty file.
    EXPECT_EQ(files.files[FILE_NAME], "");
    auto empty = openWith("");
    EXPECT_TRUE(empty->getPrograms().empty());
}

TEST_F(EmailProgramDatabaseImplTest, EmptyDescriptionIsOneZeroByte) {
    auto database = open();
    database->add("mutt", "");
    database->save();
    // The name's terminator and then the empty description's terminator, one byte each.
    EXPECT_EQ(files.files[FILE_NAME], "mutt\0\0"s);
    auto again = open();
    EXPECT_EQ(entries(*again), (Entries{{"mutt", ""}}));
}

TEST_F(EmailProgramDatabaseImplTest, NamesAreCaseSensitive) {
    auto database = open();
    database->add("Mutt", "Mutt upper");
    database->add("mutt", "Mutt lower");
    EXPECT_TRUE(database->contains("mutt"));
    EXPECT_FALSE(database->contains("MUTT"));
    EXPECT_EQ(database->find("Mutt").getDescription(), "Mutt upper");
    EXPECT_TRUE(assertions.expressions().empty());
}

// Stored order c, b, a is already descending, so removing b must leave c and a adjacent in the
// saved bytes.
TEST_F(EmailProgramDatabaseImplTest, RemoveKeepsTheOthersContiguousAndNotifies) {
    auto database = openWith("c\0C\0b\0B\0a\0A\0"s);
    tests::fakes::RecordingObserver observer;
    database->attach(observer);
    database->remove("b");
    EXPECT_EQ(observer.updates.size(), 1u);
    database->save();
    EXPECT_EQ(files.files[FILE_NAME], "c\0C\0a\0A\0"s);
}

TEST_F(EmailProgramDatabaseImplTest, AddNotifiesEveryTime) {
    auto database = open();
    tests::fakes::RecordingObserver observer;
    database->attach(observer);
    database->add("geary", "Geary");
    database->add("mutt", "Mutt");
    EXPECT_EQ(observer.updates, (std::vector<util::Subject*>{database.get(), database.get()}));
    EXPECT_TRUE(files.saves.empty()) << "only save writes the file";
}

TEST_F(EmailProgramDatabaseImplTest, MisuseAssertsAndGoesOn) {
    auto database = openWith("a\0A\0"s);
    tests::fakes::RecordingObserver observer;
    database->attach(observer);
    // The duplicate records "i == _programs.end()" and is still added, and it is the only call
    // here that notifies.
    database->add("a", "Again");
    EXPECT_EQ(database->getPrograms().size(), 2u) << "a duplicate is added all the same";
    // An unknown name yields a program with that name and an empty description, after an
    // assertion.
    const EmailProgram missing = database->find("zz");
    EXPECT_EQ(missing.getName(), "zz");
    EXPECT_EQ(missing.getDescription(), "");
    // Removing an unknown name records an assertion and changes nothing.
    database->remove("zz");
    EXPECT_EQ(database->getPrograms().size(), 2u);
    EXPECT_EQ(assertions.expressions(),
              (std::vector<std::string>{"i == _programs.end()", "i != _programs.end()",
                                        "i != _programs.end()"}));
    EXPECT_EQ(observer.updates.size(), 1u) << "only the addition notifies";
}

TEST_F(EmailProgramDatabaseImplTest, TruncatedFileAssertsAndKeepsWhatItHolds) {
    struct Row {
        const char* name;
        std::string bytes;
        Entries entries;
    };
    // The shortened description "Mu" now sorts above "KMail", while a name cut short gets an empty
    // description and sorts last.
    const Row rows[] = {
        {"cut inside a description",
         "kmail\0KMail\0mutt\0Mu"s,
         {{"mutt", "Mu"}, {"kmail", "KMail"}}},
        {"cut after a name", "kmail\0KMail\0mutt\0"s, {{"kmail", "KMail"}, {"mutt", ""}}},
        {"cut inside a name", "kmail\0KMail\0mu"s, {{"kmail", "KMail"}, {"mu", ""}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        assertions.clear();
        auto database = openWith(row.bytes);
        EXPECT_EQ(entries(*database), row.entries);
        EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"endsWithWholeRecord(bytes)"});
        // Saving writes whole records, so reopening gives back the same list.
        database->save();
        auto repaired = open();
        EXPECT_EQ(entries(*repaired), row.entries);
    }
}

TEST_F(EmailProgramDatabaseImplTest, FileErrorsPassToTheCaller) {
    files.files[FILE_NAME] = "a\0A\0"s;
    // Overrides load alone, so loading fails while every other file operation still works.
    struct UnreadableFiles : tests::fakes::InMemoryFiles {
        std::string load(const std::string& name, std::uint64_t) override {
            throw io::file::CouldNotLoadFileException("cannot read " + name);
        }
    } unreadable;
    unreadable.files = files.files;
    EXPECT_THROW(
        EmailProgramDatabaseImpl(FILE_NAME, unreadable, unreadable, unreadable, reader, writer),
        io::file::CouldNotLoadFileException);

    auto database = open();
    database->add("b", "B");
    files.failSavingTo(FILE_NAME);
    EXPECT_THROW(database->save(), io::file::CouldNotSaveFileException);
    // The failed save leaves the file with its previous bytes; the added program is not written.
    EXPECT_EQ(files.files[FILE_NAME], "a\0A\0"s);
}

}  // namespace
