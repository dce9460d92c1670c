/*
 * Tests that FileInitializerImpl creates a missing file empty, keeps an existing file's content,
 * and widens its rights so everyone may read and write it. Each test builds an initializer from a
 * checker, a saver and a permission, calls initializeFile, then inspects the file on disk or what
 * a fake recorded. The real checker, saver and permission objects work on a temporary directory;
 * fakes replace them where a case needs a forced answer. Failures are expected as
 * FileInitializerException, whose message is a fixed sentence, a blank line and then the cause.
 * One failure kind is instead expected to be swallowed and recorded by the assertion reporter.
 */
#include "windows/file/FileInitializerImpl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/FakeFilePermission.h"
#include "fakes/RecordingAssertionReporter.h"
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileSaverImpl.h"
#include "support/TemporaryDirectory.h"
#include "windows/file/FileInitializerException.h"
#include "windows/security/AccessMask.h"
#include "windows/security/FilePermissionImpl.h"

namespace {

using tests::fakes::FakeFilePermission;
using windows::file::FileInitializerImpl;
using windows::security::FULL_ACCESS;

// Returns only the permission bits, because ALLPERMS masks off the file type, so a regular file
// with rw-rw-rw- gives 0666. A failed stat gives 0, which no test expects, so a file that is not
// there fails the comparison.
mode_t modeOf(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 ? (status.st_mode & ALLPERMS) : 0;
}

class FileInitializerImplTest : public testing::Test {
protected:
    tests::support::TemporaryDirectory _folder;
    io::file::FileCheckerImpl _checker;
    io::file::FileSaverImpl _saver;
    windows::security::FilePermissionImpl _permission;
    // Records the expression of each assertion raised while the test runs; a test reads them back
    // through expressions().
    tests::fakes::RecordingAssertionReporter _assertions;
};

TEST_F(FileInitializerImplTest, AMissingFileIsCreatedEmptyAndEveryoneMayReadAndWriteIt) {
    FileInitializerImpl initializer(_checker, _saver, _permission);
    const std::string file = _folder.file("good.dat");
    initializer.initializeFile(file);
    struct stat status {};
    // Both the size and the mode are checked, because creating the file and granting its rights
    // are separate outcomes of one call.
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(modeOf(file), 0666u);
}

TEST_F(FileInitializerImplTest, AnExistingFileKeepsItsContentAndGetsTheMissingRights) {
    FileInitializerImpl initializer(_checker, _saver, _permission);
    _folder.write("spam.dat", "stored tokens");
    // Starting from 0700 gives the owner an execute bit that must survive. The initializer only
    // adds read and write for group and others: 0700 | 0666 = 0766.
    ASSERT_EQ(::chmod(_folder.file("spam.dat").c_str(), 0700), 0);
    initializer.initializeFile(_folder.file("spam.dat"));
    EXPECT_EQ(_folder.read("spam.dat"), "stored tokens");
    EXPECT_EQ(modeOf(_folder.file("spam.dat")), 0766u) << "the owner keeps executing";
}

TEST_F(FileInitializerImplTest, AFileThisUserCannotReadIsNeverReplacedByAnEmptyOne) {
    // This fake checker answers false, so the initializer treats the file as one this user cannot
    // read. The test shows it still must not overwrite what is stored there.
    tests::fakes::FakeFileChecker cannotRead(false);
    FileInitializerImpl initializer(cannotRead, _saver, _permission);
    _folder.write("config.cfg", "scrambled settings");
    initializer.initializeFile(_folder.file("config.cfg"));
    EXPECT_EQ(_folder.read("config.cfg"), "scrambled settings");
    EXPECT_EQ(modeOf(_folder.file("config.cfg")), 0666u)
        << "and the rights that let it be read are granted";
}

TEST_F(FileInitializerImplTest, RightsAreOnlyChangedWhenTheyFallShort) {
    // The fake reports whatever mask the test puts in `mask` and records each mask granted in
    // `grants`, so the test can see whether rights were asked for at all.
    FakeFilePermission permission;
    FileInitializerImpl initializer(_checker, _saver, permission);
    _folder.write("emailprograms.dat", "");
    // With full access already present no grant is expected. After dropping to read-only, exactly
    // one grant of the whole FULL_ACCESS mask is expected, not just the missing bits.
    permission.mask = FULL_ACCESS;
    initializer.initializeFile(_folder.file("emailprograms.dat"));
    EXPECT_TRUE(permission.grants.empty());
    permission.mask = windows::security::GENERIC_READ;
    initializer.initializeFile(_folder.file("emailprograms.dat"));
    EXPECT_EQ(permission.grants, std::vector<std::uint32_t>{FULL_ACCESS});
}

TEST_F(FileInitializerImplTest, FailuresBecomeTheInitializerFailureWithTheirCause) {
    FakeFilePermission permission;
    FileInitializerImpl initializer(_checker, _saver, permission);
    _folder.write("data", "");
    // The parent folder does not exist, so creating the file fails. Only the prefix is compared,
    // because the cause after the blank line is system text.
    const std::string unreachable = _folder.file("missing-folder/good.dat");
    try {
        initializer.initializeFile(unreachable);
        FAIL();
    } catch (const windows::file::FileInitializerException& error) {
        EXPECT_EQ(
            error.getMessage().rfind("The file " + unreachable + " could not be created.\n\n", 0),
            0u)
            << error.getMessage();
    }

    // Here the cause after the blank line is the fake's own text, so the whole message can be
    // compared.
    permission.failure = FakeFilePermission::Failure::permission;
    try {
        initializer.initializeFile(_folder.file("data"));
        FAIL();
    } catch (const windows::file::FileInitializerException& error) {
        EXPECT_EQ(
            error.getMessage(),
            "The file " + _folder.file("data") +
                " could not be set with the proper access rights. A reason could be that you don't "
                "have access rights, make sure you are logged in as administrator.\n\nrights "
                "unreadable");
    }

    // This failure kind must not throw; instead exactly one assertion with the expression "false"
    // is recorded.
    permission.failure = FakeFilePermission::Failure::foreign;
    EXPECT_NO_THROW(initializer.initializeFile(_folder.file("data")));
    EXPECT_EQ(_assertions.expressions(), std::vector<std::string>{"false"});
}

}  // namespace
