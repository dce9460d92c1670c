/*
 * Looks up installed keys by exact name and checks each against a text configuration, read the way
 * the program reads it. Readable keys pass, a non-numeric or out-of-range number throws
 * NumberFormatException, and an absent key throws KeyDoesNotExistException.
 */
#include "util/config/InstalledKeys.h"

#include <gtest/gtest.h>

#include "exceptions/NumberFormatException.h"
#include "fakes/InMemoryFiles.h"
#include "util/config/ConfigImpl.h"
#include "util/config/KeyDoesNotExistException.h"

namespace {

using util::config::ConfigImpl;
using util::config::ConfigSource;

TEST(InstalledKeysTest, EachKeyIsReadAsTheProgramReadsIt) {
    tests::fakes::InMemoryFiles files;
    ConfigImpl config("StartAutomatically=yes\nTrainingMode=3\nSpamSensitivity=1\nVersion=1.0\n",
                      ConfigSource::TEXT, files, files);
    // ASSERT_NE inside the lambda returns only from the lambda, so a key that is not installed
    // fails without reaching checkInstalledKey.
    const auto check = [&](const char* key) {
        const util::config::InstalledKey* installed = util::config::findInstalledKey(key);
        ASSERT_NE(installed, nullptr) << key;
        util::config::checkInstalledKey(config, *installed);
    };
    EXPECT_NO_THROW(check("SpamSensitivity"));
    EXPECT_NO_THROW(check("Version"));
    EXPECT_THROW(check("StartAutomatically"), exceptions::NumberFormatException);
    EXPECT_THROW(check("ProductName"), util::config::KeyDoesNotExistException);
    try {
        check("TrainingMode");
        FAIL() << "no exception";
    } catch (const exceptions::NumberFormatException& exception) {
        EXPECT_EQ(exception.getMessage(), "The value of TrainingMode, 3, is not between 0 and 2.");
    }
    // Lookup is case-sensitive, so the lowercase spelling finds no key.
    EXPECT_EQ(util::config::findInstalledKey("trainingmode"), nullptr);
}

}  // namespace
