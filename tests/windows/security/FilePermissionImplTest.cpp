/*
 * Checks how FilePermissionImpl converts the POSIX mode bits of a real temporary file into access
 * masks and back. getAccessMask is expected to report the read and write bits of the class chosen
 * by the SecurityId. grantAccess is expected to add bits without clearing any. Both are expected
 * to turn a missing file into a FilePermissionException. Each table-driven test reuses one file
 * and sets its mode with chmod before every row, so no row depends on the one before it.
 */
#include "windows/security/FilePermissionImpl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TemporaryDirectory.h"
#include "windows/security/AccessMask.h"
#include "windows/security/FilePermissionException.h"

namespace {

using namespace windows::security;

// Keeps every permission bit, including the set-id and sticky bits, so the grant rows can compare
// whole modes such as 02777.
mode_t modeOf(const std::string& fileName) {
    struct stat status {};
    ::stat(fileName.c_str(), &status);
    return status.st_mode & ALLPERMS;
}

// For everyone, the expected mask follows the bits that all three classes share. With 0664 all may
// read but others may not write, so the mask is GENERIC_READ. With 0600 others get nothing, so the
// mask is 0.
TEST(FilePermissionImplTest, EveryoneHasFullAccessExactlyWhenAllMayReadAndWrite) {
    tests::support::TemporaryDirectory folder;
    folder.write("data", "x");
    const std::string file = folder.file("data");
    FilePermissionImpl permission;
    struct Row {
        const char* name;
        mode_t mode;
        SecurityId identity;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {"all read and write", 0666, SecurityId::everyone, FULL_ACCESS},
        {"execute bits do not matter", 0777, SecurityId::everyone, FULL_ACCESS},
        {"others may only read", 0664, SecurityId::everyone, GENERIC_READ},
        {"only the owner", 0600, SecurityId::everyone, 0},
        {"all may only write", 0222, SecurityId::everyone, GENERIC_WRITE},
        {"the owner alone asked", 0600, SecurityId::owner, FULL_ACCESS},
        {"the group alone asked", 0640, SecurityId::group, GENERIC_READ},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
        EXPECT_EQ(permission.getAccessMask(file, row.identity), row.expected);
    }
}

// Every row starts from its own chmod, so each result comes from one grant only.
TEST(FilePermissionImplTest, GrantingAddsTheMissingBitsAndKeepsTheOthers) {
    tests::support::TemporaryDirectory folder;
    folder.write("data", "content");
    const std::string file = folder.file("data");
    FilePermissionImpl permission;
    struct Row {
        const char* name;
        mode_t before;
        SecurityId identity;
        std::uint32_t mask;
        mode_t after;
    };
    // For example, 02751 with FULL_ACCESS for everyone adds read and write to each class: 0751 |
    // 0666 = 0777, and the set-group bit stays, giving 02777.
    const Row rows[] = {
        {"full access for everyone", 0600, SecurityId::everyone, FULL_ACCESS, 0666},
        {"execute and set-group kept", 02751, SecurityId::everyone, FULL_ACCESS, 02777},
        {"reading only", 0600, SecurityId::everyone, GENERIC_READ, 0644},
        {"writing for the group", 0640, SecurityId::group, GENERIC_WRITE, 0660},
        {"nothing to add", 0666, SecurityId::everyone, FULL_ACCESS, 0666},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(::chmod(file.c_str(), row.before), 0);
        permission.grantAccess(file, row.identity, row.mask);
        EXPECT_EQ(modeOf(file), row.after);
    }
    // Changing the mode must leave the file's content as it was.
    EXPECT_EQ(folder.read("data"), "content");
}

// Both operations are expected to give the same text: the file name, then the system text for a
// missing file, ending in CR LF.
TEST(FilePermissionImplTest, AMissingFileFailsWithTheFileNameAndTheSystemText) {
    FilePermissionImpl permission;
    for (const bool granting : {false, true}) {
        SCOPED_TRACE(granting);
        try {
            if (granting) {
                permission.grantAccess("/nonexistent/zs/data", SecurityId::everyone, FULL_ACCESS);
            } else {
                permission.getAccessMask("/nonexistent/zs/data", SecurityId::everyone);
            }
            // Reached only when no exception was thrown.
            FAIL();
        } catch (const FilePermissionException& error) {
            EXPECT_EQ(error.getMessage(),
                      "Could not get file security for the file /nonexistent/zs/data\n"
                      "System error message: No such file or directory\r\n");
        }
    }
}

}  // namespace
