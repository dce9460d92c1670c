/*
 * Checks that the version helper reports the running Linux kernel: the system name from uname, the
 * NT platform family, and a major.minor pair that begins the kernel release and that getOsName()
 * gives back as "Linux major.minor".
 */
#include "windows/info/InfoHelper.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <regex>

namespace {

using windows::info::InfoHelper;

TEST(InfoHelperTest, LinuxIsTheSupportedFamilyAndNamedAsItIs) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    const windows::info::WindowsVersion version = InfoHelper::getWindowsVersion();
    EXPECT_EQ(version.systemName, names.sysname);
    EXPECT_EQ(version.platformId, windows::info::PLATFORM_NT_FAMILY);
    EXPECT_TRUE(InfoHelper::isWindowsNT());

    const std::string release = names.release;
    const std::string expected = "Linux " + std::to_string(version.majorVersion) + "." +
                                 std::to_string(version.minorVersion);
    EXPECT_EQ(InfoHelper::getOsName(), expected);
    // rfind with start 0 is a prefix test; it returns 0 only when the release text begins with the
    // version pair.
    EXPECT_EQ(
        release.rfind(
            std::to_string(version.majorVersion) + "." + std::to_string(version.minorVersion), 0),
        0u)
        << "the numbers come from the release " << release;
}

}  // namespace
