/*
 * Checks ConfigImpl, which parses key=value text into keys, serves typed reads and writes, and
 * edits its text in place. The fixture builds each configuration either from text or from a file
 * name read through InMemoryFiles, which serves as both loader and saver. It attaches a
 * RecordingObserver after construction and records any assertions. The tests cover the parse
 * rules, the error messages with their details and line numbers, when observers are told and what
 * getLastChange reports, the in-place setters and comment commands, saving, and a real round trip
 * through scrambled files on disk.
 */
#include "util/config/ConfigImpl.h"

#include <gtest/gtest.h>

#include <map>

#include "exceptions/NumberFormatException.h"
#include "fakes/InMemoryFiles.h"
#include "fakes/RecordingAssertionReporter.h"
#include "fakes/RecordingObserver.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "support/TemporaryDirectory.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"
#include "util/ScramblingCodecImpl.h"
#include "util/config/KeyDoesNotExistException.h"
#include "util/config/ParseException.h"

namespace {

using util::config::ConfigImpl;
using util::config::ConfigSource;
using util::config::KeyDoesNotExistException;
using util::config::ParseException;
using Keys = std::map<std::string, std::string>;

constexpr const char* FILE_NAME = "./system/config.cfg";
// Details appended to error messages. The file name stays empty for a configuration built from
// text.
constexpr const char* DETAILS_WITHOUT_FILE =
    "Error details:\nProblems in the configuration file loader (ConfigImpl).\nFilename: \n";
constexpr const char* DETAILS_WITH_FILE =
    "Error details:\nProblems in the configuration file loader (ConfigImpl).\n"
    "Filename: ./system/config.cfg\n";
// Message prefixes; each ends in a space before the details are appended.
constexpr const char* NOT_KEY_VALUE = "Parse error. The line is not a valid key=value line. ";
constexpr const char* DUPLICATE = "Duplicate key found while parsing. ";

// Reads only the keys listed in expected, so comparing the result with expected catches missing
// keys and wrong values. Keys that should not be there show up in getKeyCount instead.
Keys keysOf(ConfigImpl& config, const Keys& expected) {
    Keys found;
    for (const auto& [key, value] : expected) {
        if (config.hasKey(key)) {
            found[key] = config.getString(key);
        }
    }
    return found;
}

class ConfigImplTest : public testing::Test {
protected:
    /// A configuration made from `text`, observed by `observer`.
    std::unique_ptr<ConfigImpl> fromText(const std::string& text) {
        // With ConfigSource::TEXT the first argument is the configuration text itself, and no file
        // is read.
        auto config = std::make_unique<ConfigImpl>(text, ConfigSource::TEXT, files, files);
        // Attached after construction, so the observer sees only the changes made later in the
        // test.
        config->attach(observer);
        return config;
    }

    /// A configuration loaded from FILE_NAME holding `text`, observed.
    std::unique_ptr<ConfigImpl> fromFile(const std::string& text) {
        // Stored before construction, because building from a file name loads and parses it at
        // once.
        files.files[FILE_NAME] = text;
        auto config =
            std::make_unique<ConfigImpl>(FILE_NAME, ConfigSource::FILE_NAME, files, files);
        config->attach(observer);
        return config;
    }

    tests::fakes::InMemoryFiles files;
    tests::fakes::RecordingObserver observer;
    tests::fakes::RecordingAssertionReporter assertions;
};

TEST_F(ConfigImplTest, ParsesKeyValueLines) {
    struct Row {
        const char* name;
        std::string text;
        Keys keys;
    };
    // Nothing is trimmed, a hash starts a comment only as a line's first byte, and a value keeps
    // any further equals signs.
    const Row rows[] = {
        {"value keeps further equals signs", "a=b=c", {{"a", "b=c"}}},
        {"nothing is trimmed", "key =1\n k\t= v \n", {{"key ", "1"}, {" k\t", " v "}}},
        {"comment lines are skipped whatever follows",
         "#a=1\n#\n# no equals sign\nb=2",
         {{"b", "2"}}},
        {"a later hash belongs to the value", "a=1#2\nc#=3", {{"a", "1#2"}, {"c#", "3"}}},
        {"line starting with equals signs", "==a=b", {{"a", "=a=b"}}},
        {"keys are case-sensitive",
         "Key=1\nkey=2\nKEY=3",
         {{"Key", "1"}, {"key", "2"}, {"KEY", "3"}}},
        {"empty text", "", {}},
        {"non-ASCII bytes are ordinary", "n\xe4me=v\xff", {{"n\xe4me", "v\xff"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto config = fromText(row.text);
        // The count catches any key the table does not list.
        EXPECT_EQ(config->getKeyCount(), row.keys.size());
        EXPECT_EQ(keysOf(*config, row.keys), row.keys);
        // Parsing leaves the stored text exactly as given.
        EXPECT_EQ(config->getText(), row.text);
    }
    // None of these texts may raise an assertion.
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST_F(ConfigImplTest, AnyMixtureOfLineBreaksAndBlankLinesGivesTheSameKeys) {
    const Keys expected{{"A", "1"}, {"B", "2"}, {"C", "3"}};
    // CR, LF and CRLF endings, mixed with empty lines, must all give the same three keys.
    for (const std::string text : {"A=1\r\nB=2\r\nC=3\r\n", "A=1\nB=2\nC=3", "A=1\rB=2\rC=3",
                                   "\r\n\nA=1\n\n\r\rB=2\r\n\r\nC=3\n\n"}) {
        SCOPED_TRACE(text);
        auto config = fromText(text);
        EXPECT_EQ(keysOf(*config, expected), expected);
        EXPECT_EQ(config->getKeyCount(), 3u);
    }
}

TEST_F(ConfigImplTest, LinesThatAreNotKeyValueAreParseErrorsWithTheirNumber) {
    struct Row {
        const char* name;
        std::string text;
        std::string reason;
        std::string line;
        const char* lineNumber;
    };
    // Empty lines are not counted; comment lines are.
    const Row rows[] = {
        {"no equals sign", "a=1\r\n\r\n#c\r\nnoequals\r\n", NOT_KEY_VALUE, "noequals", "3"},
        {"empty value", "key=", NOT_KEY_VALUE, "key=", "1"},
        {"only equals signs", "a=1\n===", NOT_KEY_VALUE, "===", "2"},
        {"equals signs around one word", "a=1\n=a=", NOT_KEY_VALUE, "=a=", "2"},
        {"blanks only", "a=1\n   \nb=2", NOT_KEY_VALUE, "   ", "2"},
        {"duplicate key names the second line", "k=1\n\n#k=0\nx=2\nk=3", DUPLICATE, "k=3", "4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // Construction itself parses, so the exception comes from here.
            fromText(row.text);
            ADD_FAILURE() << "no exception";
        } catch (const ParseException& exception) {
            const std::string reason = row.reason + DETAILS_WITHOUT_FILE;
            EXPECT_EQ(exception.getShortMessage(),
                      reason + " Line: " + row.line + " LineNumber: " + row.lineNumber);
            // The full message adds the whole configuration text after a blank line.
            EXPECT_EQ(exception.getMessage(), reason + "\n\nConfiguration text:\n" + row.text);
        }
    }
}

TEST_F(ConfigImplTest, FailedParseKeepsTextAndKeysAndTellsNobody) {
    auto config = fromFile("A=1\nB=2\n");
    const std::size_t updatesBefore = observer.updates.size();
    try {
        // Parsing broken text must leave the earlier text and keys, the last change and the
        // observer untouched.
        config->parse("A=1\nbroken\n");
        FAIL() << "no exception";
    } catch (const ParseException& exception) {
        // Built from a file, so the details name it.
        EXPECT_NE(exception.getMessage().find(DETAILS_WITH_FILE), std::string::npos);
    }
    EXPECT_EQ(config->getText(), "A=1\nB=2\n");
    EXPECT_EQ(config->getString("B"), "2");
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_NONE);
    EXPECT_EQ(observer.updates.size(), updatesBefore);
}

TEST_F(ConfigImplTest, ParseNotifiesOnlyWhenTheTextChanges) {
    auto config = fromText("A=1");
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_NONE);
    // Setting the same text again neither notifies nor counts as a change.
    config->setText("A=1");
    EXPECT_TRUE(observer.updates.empty());
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_NONE);
    config->setText("A=2");
    // A changed text notifies once, with the configuration as the subject.
    EXPECT_EQ(observer.updates, std::vector<util::Subject*>{config.get()});
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_PARSED);
}

// Only true, TRUE and 1 read as true, and only false, FALSE and 0 as false. Mixed case, other
// words, a leading space and other digits fail.
TEST_F(ConfigImplTest, BooleanRule) {
    auto config = fromFile(
        "t1=true\nt2=TRUE\nt3=1\nf1=false\nf2=FALSE\nf3=0\n"
        "x1=True\nx2=yes\nx3= true\nx4=2\n");
    for (const char* key : {"t1", "t2", "t3"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(config->getBool(key));
    }
    for (const char* key : {"f1", "f2", "f3"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(config->getBool(key));
    }
    for (const char* key : {"x1", "x2", "x3", "x4"}) {
        SCOPED_TRACE(key);
        try {
            config->getBool(key);
            ADD_FAILURE() << "no exception";
        } catch (const exceptions::NumberFormatException& exception) {
            // The message holds the raw value and the file details.
            EXPECT_EQ(exception.getMessage(), "The value, " + config->getString(key) +
                                                  ", could not be converted into a boolean. " +
                                                  DETAILS_WITH_FILE);
        }
    }
}

TEST_F(ConfigImplTest, IntegerRule) {
    struct Row {
        const char* value;
        std::int32_t number;  // 0: the conversion fails
    };
    // Leading blanks are skipped, text after the digits is ignored, and a value outside the 32-bit
    // range fails.
    const Row rows[] = {
        {"7", 7},
        {" \t 42", 42},
        {"12abc", 12},
        {"-5", -5},
        {"+9", 9},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00", 0},
        {"-0", 0},
        {"abc", 0},
        {"x12", 0},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
    };
    // All rows go into one text as k0, k1 and so on, with a plain 0 under the key zero.
    std::string text = "zero=0\n";
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        text += "k" + std::to_string(i) + "=" + rows[i].value + "\n";
    }
    auto config = fromText(text);
    EXPECT_EQ(config->getInt("zero"), 0);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].value);
        const std::string key = "k" + std::to_string(i);
        // A 0 in the table marks failure, so the rows 00 and -0 are expected to throw. The plain 0
        // under key zero reads back as 0.
        if (rows[i].number != 0) {
            EXPECT_EQ(config->getInt(key), rows[i].number);
            continue;
        }
        try {
            config->getInt(key);
            ADD_FAILURE() << "no exception";
        } catch (const exceptions::NumberFormatException& exception) {
            EXPECT_EQ(exception.getMessage(), std::string("Error parsing the string [") +
                                                  rows[i].value + "] to an integer");
        }
    }
}

TEST_F(ConfigImplTest, MissingKeyNamesTheKeyAndTheFile) {
    auto config = fromFile("A=1\n");
    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has one element type to deduce.
    for (auto read :
         {+[](ConfigImpl& c) { c.getString("Missing"); },
          +[](ConfigImpl& c) { c.getBool("Missing"); }, +[](ConfigImpl& c) { c.getInt("Missing"); },
          +[](ConfigImpl& c) { c.commentKey("Missing"); }}) {
        try {
            read(*config);
            ADD_FAILURE() << "no exception";
        } catch (const KeyDoesNotExistException& exception) {
            const std::string shortText =
                std::string("The key does not exist. ") + DETAILS_WITH_FILE + " Key: 'Missing'";
            EXPECT_EQ(exception.getShortMessage(), shortText);
            // Every reader fails with the same short text; the full message appends the
            // configuration text.
            EXPECT_EQ(exception.getMessage(), shortText + "\n\nConfiguration text:\nA=1\n");
        }
    }
    EXPECT_FALSE(config->hasKey("a")) << "keys are case-sensitive";
}

TEST_F(ConfigImplTest, SetStringReplacesTheValueInPlace) {
    struct Row {
        const char* name;
        std::string text;
        std::string key;
        std::string value;
        std::string expected;
    };
    // Only the value of the matching key=value line changes, and a key that merely ends a longer
    // key such as XA is not matched. A missing key is appended as a line break, key=value and
    // another line break, whatever the text ends with: "A=1" becomes "A=1\nB=2\n". A commented #B
    // line is left as it is.
    const Row rows[] = {
        {"line breaks and other lines stay", "# top\r\nA=1\r\nB=old\r\nC=3", "B", "newer",
         "# top\r\nA=1\r\nB=newer\r\nC=3"},
        {"first line", "A=long value\rB=2", "A", "x", "A=x\rB=2"},
        {"value with equals signs", "A=b=c\n", "A", "d", "A=d\n"},
        {"key inside a longer key is skipped", "XA=1\nA=2\n", "A", "9", "XA=1\nA=9\n"},
        {"missing key appends a line", "A=1", "B", "2", "A=1\nB=2\n"},
        {"a commented key stays and gets a new line", "#B=1\nA=1\n", "B", "2",
         "#B=1\nA=1\n\nB=2\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto config = fromText(row.text);
        config->setString(row.key, row.value);
        EXPECT_EQ(config->getText(), row.expected);
        EXPECT_EQ(config->getString(row.key), row.value);
    }
}

TEST_F(ConfigImplTest, TypedSettersWriteTheirTexts) {
    auto config = fromText("StartAutomatically=false\nTrainingMode=0\n");
    config->setBool("StartAutomatically", true);
    config->setInt("TrainingMode", -12);
    config->setBool("ShowWelcomeDialog", false);
    // setBool writes true or false and setInt writes the decimal number. The new key is appended
    // after a blank line, as any missing key is.
    EXPECT_EQ(config->getText(),
              "StartAutomatically=true\nTrainingMode=-12\n\nShowWelcomeDialog=false\n");
}

TEST_F(ConfigImplTest, SettingTheCurrentValueChangesNothingButSaveStillWrites) {
    auto config = fromFile("StartAutomatically=false\n");
    // Writing the value already there is no change: there is no notice and no last change.
    config->setBool("StartAutomatically", false);
    EXPECT_TRUE(observer.updates.empty());
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_NONE);
    // An empty name saves to the file the configuration was loaded from. Saving counts as a change
    // and notifies even with nothing altered.
    config->saveTo("");
    EXPECT_EQ(files.saves, std::vector<std::string>{FILE_NAME});
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_SAVED);
    EXPECT_EQ(observer.updates.size(), 1u);
}

TEST_F(ConfigImplTest, SettingAnEmptyValueFailsAndKeepsTheConfiguration) {
    auto config = fromText("A=1\n");
    // "A=" would not parse as a key=value line, so the setter refuses it and keeps the old value.
    EXPECT_THROW(config->setString("A", ""), ParseException);
    EXPECT_EQ(config->getText(), "A=1\n");
    EXPECT_EQ(config->getString("A"), "1");
}

// Found by fuzz_config_parser: "=#=abc" holds the key "#", whose appended
// line "#=1" read back as a comment while the setter reported success.
TEST_F(ConfigImplTest, SettingAKeyOrValueThatCannotBeOneLineFailsAndChangesNothing) {
    struct Row {
        const char* name;
        std::string key;
        std::string value;
    };
    const Row rows[] = {
        {"key that reads as a comment", "#", "1"},
        {"key holding =", "A=B", "1"},
        {"key holding a line break", "A\nB", "1"},
        {"value holding a line break", "A", "1\nInjected=2"},
        {"value holding a carriage return", "A", "1\rInjected=2"},
    };
    // The first line holds the key # with the value #=abc, which none of the rows may disturb.
    const std::string text = "=#=abc\nA=1\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto config = fromText(text);
        try {
            config->setString(row.key, row.value);
            ADD_FAILURE() << "the setter returned normally";
        } catch (const ParseException& exception) {
            EXPECT_EQ(exception.getShortMessage(),
                      "The key and value cannot be written as one key=value line. " +
                          std::string(DETAILS_WITHOUT_FILE) + " Key: '" + row.key + "'");
        }
        // Each refused write leaves the text and both keys unchanged, and adds no Injected key.
        EXPECT_EQ(config->getText(), text);
        EXPECT_EQ(config->getString("#"), "#=abc");
        EXPECT_EQ(config->getString("A"), "1");
        EXPECT_FALSE(config->hasKey("Injected"));
    }
}

TEST_F(ConfigImplTest, CommentUncommentAndRemove) {
    auto config = fromText("A=1\r\nB=2\r\n");
    // Commenting prefixes the line with a hash, which hides the key; uncommenting strips the hash
    // and brings the key back.
    config->commentKey("B");
    EXPECT_EQ(config->getText(), "A=1\r\n#B=2\r\n");
    EXPECT_FALSE(config->hasKey("B"));
    config->uncommentKey("B");
    EXPECT_EQ(config->getText(), "A=1\r\nB=2\r\n");
    EXPECT_EQ(config->getString("B"), "2");
    config->removeKey("A");
    // Removal drops key=value but keeps its line break, so the text now starts with CRLF.
    EXPECT_EQ(config->getText(), "\r\nB=2\r\n");
    EXPECT_EQ(config->getKeyCount(), 1u);
    // Removing a key that is already gone changes nothing and raises no assertion.
    config->removeKey("A");
    EXPECT_EQ(config->getText(), "\r\nB=2\r\n");
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST_F(ConfigImplTest, RemoveKeyKeepsTheLinesAfterItInACarriageReturnFile) {
    auto config = fromText("A=1\rB=2\rC=3");
    config->removeKey("B");
    // Only B=2 goes. Both carriage returns around it stay, so C=3 is still its own line.
    EXPECT_EQ(config->getText(), "A=1\r\rC=3");
    EXPECT_EQ(config->getString("C"), "3");
}

TEST_F(ConfigImplTest, UncommentWithoutACommentedLineNamesTheKey) {
    // The space after the hash keeps "# B=2" from counting as the commented key B.
    auto config = fromFile("A=1\n# B=2\n");
    try {
        config->uncommentKey("B");
        FAIL() << "no exception";
    } catch (const KeyDoesNotExistException& exception) {
        const std::string shortText =
            std::string("Could not find the commented key. ") + DETAILS_WITH_FILE + " Key: 'B'";
        EXPECT_EQ(exception.getShortMessage(), shortText);
        EXPECT_EQ(exception.getMessage(), shortText + "\n\nConfiguration text:\nA=1\n# B=2\n");
    }
}

TEST_F(ConfigImplTest, UncommentingADuplicateIsAParseErrorAndChangesNothing) {
    auto config = fromText("#A=0\nA=1\n");
    // Uncommenting #A=0 would make a second A line, so it fails as a duplicate and the text stays.
    EXPECT_THROW(config->uncommentKey("A"), ParseException);
    EXPECT_EQ(config->getText(), "#A=0\nA=1\n");
}

TEST_F(ConfigImplTest, SearchRunningOffTheEndOfTheTextAsserts) {
    // Only the empty key can make the search step past the last byte.
    auto config = fromText("a=b=");
    config->removeKey("");
    // The search on the empty key is caught by an assertion, and the text stays as it was.
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"pos < _configText.size()"});
    EXPECT_EQ(config->getText(), "a=b=");
}

TEST_F(ConfigImplTest, ConstructionFromAFileRemembersTheNameAndFailsLikeTheLoader) {
    // The in-memory files hold nothing yet, so loading fails with the loader's exception.
    EXPECT_THROW(ConfigImpl(FILE_NAME, ConfigSource::FILE_NAME, files, files),
                 io::file::CouldNotLoadFileException);
    auto config = fromFile("A=1\n");
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_NONE);
    files.files[FILE_NAME] = "A=2\n";
    // reload reads the file again and counts as a parse.
    config->reload();
    EXPECT_EQ(config->getString("A"), "2");
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_PARSED);
}

TEST_F(ConfigImplTest, UnknownSourceKindAssertsAndLeavesTheConfigurationEmpty) {
    // 2 is neither TEXT nor FILE_NAME, so the constructor asserts and parses nothing.
    ConfigImpl config("A=1", static_cast<ConfigSource>(2), files, files);
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"false"});
    EXPECT_EQ(config.getKeyCount(), 0u);
    EXPECT_EQ(config.getText(), "");
}

TEST_F(ConfigImplTest, FailedSaveChangesNothing) {
    auto config = fromFile("A=1\n");
    config->setString("A", "2");
    const std::size_t updatesBefore = observer.updates.size();
    // From here on, saving to FILE_NAME fails.
    files.failSavingTo(FILE_NAME);
    EXPECT_THROW(config->saveTo(""), io::file::CouldNotSaveFileException);
    // The stored file keeps its old text, the last change stays at the parse done by setString,
    // and nobody is told.
    EXPECT_EQ(files.files[FILE_NAME], "A=1\n");
    EXPECT_EQ(config->getLastChange(), util::config::LAST_CHANGE_PARSED);
    EXPECT_EQ(observer.updates.size(), updatesBefore);
    // Saving under another name still writes the current text.
    config->saveTo("other.cfg");
    EXPECT_EQ(files.files["other.cfg"], "A=2\n");
}

TEST(ConfigImplOnDiskTest, TextConfigurationSavedWithoutANameFailsLikeTheSaver) {
    tests::support::TemporaryDirectory folder(true);
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    ConfigImpl config("A=1", ConfigSource::TEXT, loader, saver);
    // Built from text, the configuration has no file name. The empty name therefore reaches the
    // real saver, which fails.
    EXPECT_THROW(config.saveTo(""), io::file::CouldNotSaveFileException);
}

TEST(ConfigImplOnDiskTest, TheFileIsScrambledOnDiskAndReadsBack) {
    tests::support::TemporaryDirectory folder;
    util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl plainLoader;
    io::file::FileSaverImpl plainSaver;
    util::DecodingFileLoader loader(codec, codec, plainLoader);
    util::EncodingFileSaver saver(codec, plainSaver);
    const std::string text = "ProductName=Zorbel Spam Filter\r\nTrainingMode=0\r\n";
    const std::string fileName = folder.file("config.cfg");
    {
        ConfigImpl config(text, ConfigSource::TEXT, loader, saver);
        config.saveTo(fileName);
    }
    EXPECT_NE(folder.read("config.cfg"), text);
    // Scrambling changes the bytes but not their number.
    EXPECT_EQ(folder.read("config.cfg").size(), text.size());
    ConfigImpl config(fileName, ConfigSource::FILE_NAME, loader, saver);
    EXPECT_EQ(config.getText(), text);
    config.setInt("TrainingMode", 2);
    // An empty name saves back to the file the configuration was loaded from.
    config.saveTo("");
    ConfigImpl again(fileName, ConfigSource::FILE_NAME, loader, saver);
    EXPECT_EQ(again.getInt("TrainingMode"), 2);
    EXPECT_EQ(again.getString("ProductName"), "Zorbel Spam Filter");
}

}  // namespace
