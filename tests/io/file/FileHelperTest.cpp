#include "io/file/FileHelper.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "support/TemporaryDirectory.h"

namespace {

using io::file::CouldNotLoadFileException;
using io::file::CouldNotSaveFileException;
using io::file::FileHelper;
using tests::support::TemporaryDirectory;

std::string loadFailure(const std::string& fileName, std::uint64_t count) {
    try {
        FileHelper::loadFile(fileName, count);
    } catch (const CouldNotLoadFileException& exception) {
        return exception.getMessage();
    }
    return "no failure";
}

TEST(FileHelperTest, LoadsAllOrTheFirstBytesOfAFileByteForByte) {
    TemporaryDirectory folder;
    const std::string content("a\0b\xff\r\nz", 7);
    FileHelper::saveFile(folder.file("data"), content);
    folder.write("empty", "");

    EXPECT_EQ(FileHelper::loadFile(folder.file("data"), 0), content);
    EXPECT_EQ(FileHelper::loadFile(folder.file("data"), 3), std::string("a\0b", 3));
    EXPECT_EQ(FileHelper::loadFile(folder.file("empty"), 0), "");
}

TEST(FileHelperTest, LoadFailuresNameHeadlineFileFolderAndReason) {
    TemporaryDirectory folder(true);
    folder.write("empty", "");

    const std::string tooMany = loadFailure("empty", 1);
    EXPECT_EQ(tooMany.rfind("Tried to read a larger number of bytes from a file that it "
                            "contained. Tried to read : 1 File size: 0\nFilename: 'empty'\n"
                            "Current Working Directory: " +
                                folder.path() + "/\n",
                            0),
              0u)
        << tooMany;
    EXPECT_NE(tooMany.find("\nC++ exception: None."), std::string::npos);

    const std::string missing = loadFailure("missing.dat", 0);
    EXPECT_EQ(missing.rfind("An error occurred when trying to open the file for reading.\n"
                            "Filename: 'missing.dat'",
                            0),
              0u);
    EXPECT_NE(missing.find("System error message: "), std::string::npos);

    const std::string folderName = loadFailure(folder.path(), 0);
    EXPECT_EQ(folderName.rfind("An error occurred when trying to open the file for reading.", 0),
              0u)
        << "a folder is not a file to load";
}

TEST(FileHelperTest, FileExistsTellsReadableFilesWithoutThrowing) {
    TemporaryDirectory folder;
    folder.write("there", "x");
    EXPECT_TRUE(FileHelper::fileExists(folder.file("there")));
    EXPECT_FALSE(FileHelper::fileExists(folder.file("missing")));
}

TEST(FileHelperTest, SaveReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
    TemporaryDirectory folder;
    const std::string name = folder.file("store.dat");
    folder.write("store.dat", "old content that is longer");
    ::chmod(name.c_str(), 0640);

    FileHelper::saveFile(name, "new");

    EXPECT_EQ(folder.read("store.dat"), "new");
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FileHelperTest, SaveThroughALinkWritesTheLinkedFile) {
    TemporaryDirectory folder;
    folder.write("target", "old");
    std::filesystem::create_symlink(folder.file("target"), folder.file("link"));

    FileHelper::saveFile(folder.file("link"), "new");

    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link")));
    EXPECT_EQ(folder.read("target"), "new");
}

// Regression guard for issue 2: a save that fails half way must not leave a
// truncated file behind.
TEST(FileHelperTest, SaveThatFailsHalfWayLeavesThePreviousFileIntact) {
    TemporaryDirectory folder;
    const std::string name = folder.file("good.dat");
    const std::string previous(1000, 'p');
    folder.write("good.dat", previous);

    // Let the process write at most 4 KiB per file, so the save fails inside its write.
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        FileHelper::saveFile(name, std::string(100000, 'n'));
    } catch (const CouldNotSaveFileException& exception) {
        message = exception.getMessage();
    }
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message.rfind(
                  "An error occurred when trying to write the file.\nFilename: '" + name + "'", 0),
              0u)
        << message;
    EXPECT_EQ(folder.read("good.dat"), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file is removed";
}

TEST(FileHelperTest, SaveIntoAMissingFolderFailsWithTheFileName) {
    TemporaryDirectory folder;
    try {
        FileHelper::saveFile(folder.file("no/such/folder/x.dat"), "data");
        FAIL() << "the save succeeded";
    } catch (const CouldNotSaveFileException& exception) {
        EXPECT_NE(exception.getMessage().find("Filename: '" + folder.file("no/such/folder/x.dat")),
                  std::string::npos);
    }
}

}  // namespace
