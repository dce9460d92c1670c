/*
 * Checks how ArgumentParserHelpers splits a program path into a directory, up to and including the
 * last slash or backslash, and a file name. The rows cover quoted, Windows, POSIX and
 * mixed-separator paths.
 */
#include "util/parser/ArgumentParserHelpers.h"

#include <gtest/gtest.h>

namespace {

using util::parser::ArgumentParserHelpers;

TEST(ArgumentParserHelpersTest, CutsPathsIntoFolderAndFileName) {
    struct Row {
        const char* path;
        const char* directory;
        const char* fileName;
    };
    // A blank ends the file name only after a dot in the name itself. So "my mail" stays whole
    // while "b.exe -x" loses its flag, and the dot in the folder mail.d does not count.
    const Row rows[] = {
        {"C:\\a\\b.exe", "C:\\a\\", "b.exe"},
        {"b.exe", "", "b.exe"},
        {"C:\\a\\b.exe -x", "C:\\a\\", "b.exe"},
        {"C:\\a\\readme", "C:\\a\\", "readme"},
        {"\"C:\\Program Files\\b.exe\"", "C:\\Program Files\\", "b.exe"},
        {"/usr/bin/thunderbird", "/usr/bin/", "thunderbird"},
        {"/usr/bin/claws-mail", "/usr/bin/", "claws-mail"},
        {"/opt/mail.d/my mail", "/opt/mail.d/", "my mail"},
        {"/home/me/mail.app --flag", "/home/me/", "mail.app"},
        {"C:/mixed\\sep/prog.exe", "C:/mixed\\sep/", "prog.exe"},
        {"/usr/bin/", "/usr/bin/", ""},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(ArgumentParserHelpers::getDirectory(row.path), row.directory);
        EXPECT_EQ(ArgumentParserHelpers::getFileName(row.path), row.fileName);
    }
}

}  // namespace
