/*
 * Tests the process-path helpers. Both CurrentDirectoryImpl and the free getCurrentDirectory
 * report the working folder with a trailing slash, and setting a folder that is not there throws
 * SetCurrentDirectoryException naming it. getModuleFileName gives the absolute path of the running
 * test binary. joinCommandLine joins arguments into one command line with quoting.
 */
#include "windows/file/ProcessPaths.h"

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"
#include "windows/file/CurrentDirectoryImpl.h"
#include "windows/file/SetCurrentDirectoryException.h"

namespace {

using tests::support::TemporaryDirectory;

TEST(ProcessPathsTest, CurrentDirectoryEndsWithASlashAndCanBeChanged) {
    TemporaryDirectory folder;
    windows::file::CurrentDirectoryImpl currentDirectory;
    // The old folder is kept so it can be set back, leaving later tests where they started.
    const std::string before = currentDirectory.getCurrentDirectory();
    currentDirectory.setCurrentDirectory(folder.path());
    // folder.path() has no trailing slash; the getter adds one.
    EXPECT_EQ(currentDirectory.getCurrentDirectory(), folder.path() + "/");
    EXPECT_EQ(windows::file::getCurrentDirectory(), folder.path() + "/");
    currentDirectory.setCurrentDirectory(before);
}

TEST(ProcessPathsTest, SettingAMissingFolderNamesItAndTheSystemReason) {
    windows::file::CurrentDirectoryImpl currentDirectory;
    try {
        currentDirectory.setCurrentDirectory("/no/such/folder");
        FAIL() << "no exception";
    } catch (const windows::file::SetCurrentDirectoryException& exception) {
        // Only the prefix is fixed; the system text after it varies.
        EXPECT_EQ(exception.getMessage().rfind("Could not set the directory, /no/such/folder, to "
                                               "the current directory.\n\nSystem error message: ",
                                               0),
                  0u);
    }
}

TEST(ProcessPathsTest, ModuleFileNameIsTheRunningExecutable) {
    const std::string path = windows::file::getModuleFileName();
    EXPECT_EQ(path.front(), '/');
    // The binary running these tests is zs_engine_tests, so its path contains that name.
    EXPECT_NE(path.find("zs_engine_tests"), std::string::npos);
}

TEST(ProcessPathsTest, JoinedCommandLineQuotesEmptyArgumentsAndArgumentsWithBlanks) {
    // Worked: the path with a blank and the empty argument are each wrapped in quotes, and
    // "-minimized" stays bare. A double quote inside an argument is dropped, so a"b becomes ab.
    EXPECT_EQ(windows::file::joinCommandLine({"/opt/my app/zorbel", "-minimized", "", "a\"b"}),
              "\"/opt/my app/zorbel\" -minimized \"\" ab");
    EXPECT_NE(windows::file::getCommandLine().find("zs_engine_tests"), std::string::npos);
}

}  // namespace
