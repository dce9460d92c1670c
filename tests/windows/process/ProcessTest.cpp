/*
 * Exercises the process layer against the running test program. The process list must hold its own
 * pid under the executable's name and be sorted by id. openProcess must return a descriptor whose
 * close-on-exec flag follows the inherit argument, and the handle must close it when destroyed.
 * Ids of absent processes must raise OpenProcessException with the ESRCH text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "windows/process/OpenProcess.h"
#include "windows/process/OpenProcessException.h"
#include "windows/process/ProcessListImpl.h"

namespace {

using windows::process::openProcess;
using windows::process::PROCESS_ALL_ACCESS;

TEST(ProcessTest, TheListHoldsThisProcessUnderItsName) {
    windows::process::ProcessListImpl list;
    const std::vector<windows::process::ProcessEntry> processes = list.getProcesses();
    const std::uint32_t self = static_cast<std::uint32_t>(::getpid());
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const auto& entry) { return entry.processId == self; });
    ASSERT_NE(found, processes.end());
    // The kernel keeps only the first 15 characters of a process name, so the expected name is cut
    // the same way.
    EXPECT_EQ(found->exeFile, std::string("zs_platform_tests").substr(0, 15));
    EXPECT_TRUE(
        std::is_sorted(processes.begin(), processes.end(),
                       [](const auto& a, const auto& b) { return a.processId < b.processId; }));
}

TEST(ProcessTest, OpenGivesADescriptorThatIsClosedOnExecUnlessInherited) {
    const std::uint32_t self = static_cast<std::uint32_t>(::getpid());
    int closedLater = -1;
    {
        const windows::process::ProcessHandle handle = openProcess(self, false, PROCESS_ALL_ACCESS);
        ASSERT_GE(handle.get(), 0);
        // Not inheriting means FD_CLOEXEC is set, so the descriptor would not survive an exec.
        EXPECT_EQ(::fcntl(handle.get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
        const windows::process::ProcessHandle inherited =
            openProcess(self, true, PROCESS_ALL_ACCESS);
        EXPECT_EQ(::fcntl(inherited.get(), F_GETFD) & FD_CLOEXEC, 0);
        closedLater = handle.get();
    }
    // The handle's scope has ended, so fcntl on the remembered number now fails with -1.
    EXPECT_EQ(::fcntl(closedLater, F_GETFD), -1);
}

TEST(ProcessTest, OpeningAProcessThatDoesNotExistRaisesTheOpenFailure) {
    // Each id must fail with the same message; SCOPED_TRACE names the id when one does not.
    for (const std::uint32_t processId : {0u, 0x7FFFFFF0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(processId);
        try {
            openProcess(processId, false, PROCESS_ALL_ACCESS);
            FAIL();
        } catch (const windows::process::OpenProcessException& error) {
            EXPECT_EQ(error.getMessage(),
                      "Error when trying open a process from a process id.\n"
                      "System error message: No such process\r\n");
        }
    }
}

}  // namespace
