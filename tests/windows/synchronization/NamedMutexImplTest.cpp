/*
 * Exercises NamedMutexImpl as a single-instance lock that is shared by name across objects and
 * processes and backed by a lock file in a per-program runtime folder. The lock belongs to one
 * object: acquiring again on the holder succeeds, while a second object with the same name is
 * refused until the holder releases the lock or is destroyed. Tests fork children to probe the
 * lock from another process and to leave a lock file behind as an ended program would. Unsafe
 * folders, symbolic links and unusable names are expected to make acquire throw a
 * NamedMutexException and leave the lock unheld.
 */
#include "windows/synchronization/NamedMutexImpl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "support/PrivateRuntimeFolder.h"
#include "windows/synchronization/NamedMutexException.h"

namespace {

using windows::synchronization::NamedMutexException;
using windows::synchronization::NamedMutexImpl;

constexpr const char* NAME = "SPAM_FILTER_IS_ALREADY_RUNNING_NAME";

/// What `work` gives in a child process: its exit status, 0 to 255.
int inAnotherProcess(const std::function<int()>& work) {
    const pid_t child = ::fork();
    // Only the child, where fork returned 0, runs work. It leaves through _exit, so it never
    // returns into the test runner or runs its exit handlers.
    if (child == 0) {
        int status = 2;
        try {
            status = work();
        } catch (...) {
            // Any exception becomes status 3, which differs from the 0 and 1 that
            // acquireInAnotherProcess returns.
            status = 3;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 when the child did not exit normally, for example when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// 0 when a process of its own takes the lock, 1 when it finds it held.
int acquireInAnotherProcess() {
    // The temporary lock object exists only inside the child and ends there.
    return inAnotherProcess([] { return NamedMutexImpl(NAME).acquire() ? 0 : 1; });
}

class NamedMutexImplTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each TEST_F, so each test gets its own
    // PrivateRuntimeFolder.
    tests::support::PrivateRuntimeFolder runtime;
};

TEST_F(NamedMutexImplTest, OneHolderAtATimeAndTheLockPassesOnWhenReleased) {
    NamedMutexImpl first(NAME);
    NamedMutexImpl second(NAME);
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.isHeld());
    // A repeated acquire by the holder succeeds, but the same name in another object is refused.
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.isHeld());
    // A separate process also finds the lock held, so the child's result is 1.
    EXPECT_EQ(acquireInAnotherProcess(), 1);

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_TRUE(second.acquire());
    // After the release the lock passes to second, and now first is the one refused.
    EXPECT_FALSE(first.acquire());
    second.release();
    EXPECT_EQ(acquireInAnotherProcess(), 0);
    {
        NamedMutexImpl scoped(NAME);
        EXPECT_TRUE(scoped.acquire());
    }
    EXPECT_TRUE(first.acquire());
    // Another name is another lock.
    NamedMutexImpl other("ANOTHER_NAME");
    EXPECT_TRUE(other.acquire());
}

// The child leaves through _exit while it holds the lock, so no destructor runs and the lock file
// stays on disk. The next acquire must still succeed.
TEST_F(NamedMutexImplTest, TheFileOfAProgramThatEndedDoesNotBlock) {
    // The other program took the lock and ended without letting it go.
    ASSERT_EQ(inAnotherProcess([]() -> int {
                  NamedMutexImpl held(NAME);
                  ::_exit(held.acquire() ? 0 : 1);
              }),
              0);
    NamedMutexImpl mutex(NAME);
    ASSERT_EQ(::access(mutex.lockPath().c_str(), F_OK), 0);
    EXPECT_TRUE(mutex.acquire());
}

// The lock file is expected to be 0600 and its program folder 0700.
TEST_F(NamedMutexImplTest, TheLockFileAndItsFolderAreTheUsersAlone) {
    NamedMutexImpl mutex(NAME);
    ASSERT_TRUE(mutex.acquire());
    EXPECT_EQ(mutex.lockPath(), runtime.programFolder() + "/" + NAME + ".lock");
    struct stat file {};
    ASSERT_EQ(::stat(mutex.lockPath().c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    struct stat folder {};
    ASSERT_EQ(::stat(runtime.programFolder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

// Each row builds a fresh runtime folder and arranges one unsafe state. acquire must then throw a
// message that starts with the common prefix and holds the row's own text.
TEST_F(NamedMutexImplTest, AFolderOthersMayUseOrAForeignLockFileIsRefused) {
    struct Row {
        const char* name;
        std::function<void(const std::string& runtime, const std::string& folder)> arrange;
        std::string mutexName;
        std::string expectedText;
    };
    const Row rows[] = {
        {"runtime folder open to others",
         [](const std::string& runtime, const std::string&) { ::chmod(runtime.c_str(), 0755); },
         NAME, "may be used by other users"},
        {"program folder open to the group",
         [](const std::string&, const std::string& folder) {
             ::mkdir(folder.c_str(), 0770);
             ::chmod(folder.c_str(), 0770);
         },
         NAME, "may be used by other users"},
        {"program folder is a link",
         [](const std::string& runtime, const std::string& folder) {
             ::mkdir((runtime + "/elsewhere").c_str(), 0700);
             // On failure ASSERT_EQ returns only from this lambda, and the loop goes on to the
             // next row.
             ASSERT_EQ(::symlink((runtime + "/elsewhere").c_str(), folder.c_str()), 0);
         },
         NAME, "is a symbolic link"},
        {"lock file is a link",
         [](const std::string& runtime, const std::string& folder) {
             ::mkdir(folder.c_str(), 0700);
             ASSERT_EQ(
                 ::symlink((runtime + "/target").c_str(), (folder + "/" + NAME + ".lock").c_str()),
                 0);
         },
         NAME, "System error message: "},
        {"a name with a slash", [](const std::string&, const std::string&) {}, "a/b",
         "System error message: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tests::support::PrivateRuntimeFolder fresh;
        row.arrange(fresh.runtime(), fresh.programFolder());
        NamedMutexImpl mutex(row.mutexName);
        try {
            mutex.acquire();
            ADD_FAILURE() << "the lock was taken";
        } catch (const NamedMutexException& error) {
            EXPECT_EQ(error.getMessage().rfind("Could not take the single-instance lock ", 0), 0u)
                << error.getMessage();
            EXPECT_NE(error.getMessage().find(row.expectedText), std::string::npos)
                << error.getMessage();
        }
        EXPECT_FALSE(mutex.isHeld());
        // The link's target must not have been created through the symbolic lock file.
        EXPECT_NE(::access((fresh.runtime() + "/target").c_str(), F_OK), 0);
    }
}

}  // namespace
