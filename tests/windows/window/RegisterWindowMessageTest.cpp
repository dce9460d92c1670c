/*
 * Tests registerWindowMessage, which gives each name a number between FIRST_REGISTERED_MESSAGE and
 * LAST_REGISTERED_MESSAGE and gives the same name the same number on every call. Names are
 * compared with case counting. It is expected to throw RegisterMessageException, carrying the name
 * and the system text, for an empty name (EINVAL) and once the range is used up (ENOSPC).
 */
#include "windows/window/RegisterWindowMessage.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/errorresources/SystemErrors.h"
#include "windows/window/RegisterMessageException.h"
#include "windows/window/WindowMessages.h"

namespace {

using windows::window::FIRST_REGISTERED_MESSAGE;
using windows::window::LAST_REGISTERED_MESSAGE;
using windows::window::registerWindowMessage;

TEST(RegisterWindowMessageTest, ANameKeepsItsNumberAndOtherNamesGetOthers) {
    const std::uint32_t taskbar = registerWindowMessage("TaskbarCreated");
    const std::uint32_t other = registerWindowMessage("SomethingElse");
    // Only the case differs, yet the name gets its own number.
    const std::uint32_t otherCase = registerWindowMessage("taskbarcreated");
    EXPECT_GE(taskbar, FIRST_REGISTERED_MESSAGE);
    EXPECT_LE(taskbar, LAST_REGISTERED_MESSAGE);
    EXPECT_EQ(registerWindowMessage("TaskbarCreated"), taskbar);
    EXPECT_NE(other, taskbar);
    EXPECT_NE(otherCase, taskbar);
    EXPECT_EQ(registerWindowMessage("SomethingElse"), other);
}

TEST(RegisterWindowMessageTest, AnEmptyNameIsRefused) {
    try {
        registerWindowMessage("");
        FAIL();
    } catch (const windows::window::RegisterMessageException& error) {
        // With an empty name, the message has nothing between "message " and the newline.
        EXPECT_EQ(error.getMessage(), "An error occured when trying to register message \n" +
                                          platform::errorresources::SystemErrors::map(EINVAL));
    }
}

// Run in a child process: the table it fills is the whole process's.
TEST(RegisterWindowMessageDeathTest, TheNumberAfter0xFFFFIsRefusedAndTheOthersStay) {
    // The threadsafe style runs this test again in a fresh copy of the binary, so its table starts
    // empty and earlier tests' names cannot move the numbers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::uint32_t last = 0;
            for (std::uint32_t i = 0; last < LAST_REGISTERED_MESSAGE; ++i) {
                last = registerWindowMessage("name " + std::to_string(i));
            }
            bool refused = false;
            try {
                registerWindowMessage("one too many");
            } catch (const windows::window::RegisterMessageException& error) {
                refused = error.getMessage() ==
                          "An error occured when trying to register message one too many\n" +
                              platform::errorresources::SystemErrors::map(ENOSPC);
            }
            const bool kept = registerWindowMessage("name 0") == FIRST_REGISTERED_MESSAGE;
            std::exit(refused && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
