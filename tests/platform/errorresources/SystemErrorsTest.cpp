/*
 * Checks how SystemErrors::map turns an error code into a "System error message: " line ended by
 * CR LF. It uses the system text when one exists, then an optional ErrorMapper, then a not-found
 * text that names the code.
 */
#include "platform/errorresources/SystemErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using platform::errorresources::ErrorMapper;
using platform::errorresources::SystemErrors;

class KnowsSeven : public ErrorMapper {
public:
    // Sets the text even when it returns false, so the -3 case shows that map ignores the text of
    // a failed lookup.
    bool lookup(int errorCode, std::string& text) const override {
        text = "seven";
        return errorCode == 7000;
    }
};

TEST(SystemErrorsTest, KnownCodeGivesTheSystemTextEndedByALineBreak) {
    EXPECT_EQ(SystemErrors::map(ENOENT),
              std::string("System error message: ") + std::strerror(ENOENT) + "\r\n");
}

// 7001 is not a system code here and no mapper is given.
TEST(SystemErrorsTest, UnknownCodeGivesTheNotFoundTextOrTheFallbackText) {
    EXPECT_EQ(SystemErrors::map(7001),
              "System error message: The string representation of the error code [7001] was not "
              "found.\r\n");
    const KnowsSeven fallback;
    EXPECT_EQ(SystemErrors::map(7000, &fallback), "System error message: seven\r\n");
    EXPECT_EQ(SystemErrors::map(-3, &fallback),
              "System error message: The string representation of the error code [-3] was not "
              "found.\r\n");
}

}  // namespace
