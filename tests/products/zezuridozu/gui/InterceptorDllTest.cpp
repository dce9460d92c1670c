/*
 * Drives InterceptorDll against a recording library that appends one log line per exported call,
 * then reads the log back to check what reached the library. The fixture points ZS_INTERCEPTOR_LOG
 * at a fresh file before each test. calls() splits that file into lines, and guardedProcess()
 * pulls the pid out of a guardProcess line. The tests cover the call order of a full run, how the
 * program list is flattened into one text with a length, how long a guardProcess descriptor stays
 * open, deinitialize on destruction, and the exception texts when the library or one of its
 * exports is missing.
 */
#include "products/zezuridozu/gui/InterceptorDll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "fakes/FakeProcessList.h"
#include "fakes/RecordingAssertionReporter.h"
#include "support/TemporaryDirectory.h"
#include "windows/dll/DllNotFoundException.h"
#include "windows/dll/ProcNotFoundException.h"

namespace {

using products::zezuridozu::gui::InterceptorDll;
using tests::fakes::FakeProcessList;
using tests::support::TemporaryDirectory;

/// Points the recording library at a fresh log and reads it back as lines.
class InterceptorDllTest : public testing::Test {
protected:
    // Set with overwrite on, so each test's calls land in its own temporary folder; the variable
    // is removed again in TearDown.
    void SetUp() override { ::setenv("ZS_INTERCEPTOR_LOG", _folder.file("calls.log").c_str(), 1); }
    void TearDown() override { ::unsetenv("ZS_INTERCEPTOR_LOG"); }

    // Reads the whole log at call time and splits it at newlines, so each recorded call becomes
    // one element and an empty log gives an empty vector.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::istringstream log(_folder.read("calls.log"));
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    /// The process id a recorded "guardProcess" call saw behind its
    /// descriptor; empty for any other call.
    static std::string guardedProcess(const std::string& line) {
        // rfind with start 0 is a prefix test. The pid is everything after the five characters of
        // " pid=", so "guardProcess fd=7 pid=4242" gives "4242".
        const std::size_t pid = line.find(" pid=");
        return line.rfind("guardProcess fd=", 0) == 0 && pid != std::string::npos
                   ? line.substr(pid + 5)
                   : "";
    }

    TemporaryDirectory _folder;
    tests::fakes::RecordingAssertionReporter _assertions;
};

// Of the three listed processes, two carry this test's own pid and can be opened, while the middle
// one has a pid expected not to exist. guardAllProcesses must record two guardProcess lines
// between setEmailPrograms and the deinitialize that destruction adds, five lines in all.
TEST_F(InterceptorDllTest, OneRunCallsTheLibraryInTheOrderOfTheContract) {
    const std::uint32_t self = static_cast<std::uint32_t>(::getpid());
    FakeProcessList processes(
        {{"zs_platform_tests", self}, {"gone", 0x7FFFFFF0u}, {"again", self}});
    {
        InterceptorDll interceptor(ZS_RECORDING_INTERCEPTOR, processes);
        EXPECT_TRUE(calls().empty()) << "loading alone calls nothing";
        interceptor.initialize(0xC0DE1234u);
        interceptor.setEmailPrograms({{"thunderbird", "Thunderbird"}, {"evolution", "Evolution"}});
        interceptor.guardAllProcesses();
    }
    const std::vector<std::string> log = calls();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "initialize " + std::to_string(0xC0DE1234u));
    // Each name is followed by '?', and the length counts those characters: 11+1 for thunderbird
    // and 9+1 for evolution give 22. The display names do not appear in the text.
    EXPECT_EQ(log[1], "setEmailPrograms [thunderbird?evolution?] 22");
    EXPECT_EQ(guardedProcess(log[2]), std::to_string(self));
    EXPECT_EQ(guardedProcess(log[3]), std::to_string(self))
        << "a process that cannot be opened is skipped and the rest are still guarded";
    EXPECT_EQ(log[4], "deinitialize");
    EXPECT_TRUE(_assertions.expressions().empty());
}

// Each row expects exactly one setEmailPrograms line. An empty list gives [] and 0, one name gives
// mutt? and 5, and names differing only in case both stay (6+6 = 12). A name holding '?' is
// dropped, so only geary? with 6 remains.
TEST_F(InterceptorDllTest, ProgramListTexts) {
    struct Row {
        const char* name;
        std::vector<products::zezuridozu::gui::EmailProgram> programs;
        std::string expected;
    };
    const Row rows[] = {
        {"empty list", {}, "setEmailPrograms [] 0"},
        {"one", {{"mutt", "Mutt"}}, "setEmailPrograms [mutt?] 5"},
        {"names differing in case stay apart",
         {{"KMail", "KMail"}, {"kmail", "KMail"}},
         "setEmailPrograms [KMail?kmail?] 12"},
        {"a name holding the separator is left out",
         {{"odd?name", "Odd"}, {"geary", "Geary"}},
         "setEmailPrograms [geary?] 6"},
    };
    FakeProcessList processes;
    InterceptorDll interceptor(ZS_RECORDING_INTERCEPTOR, processes);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Truncated for each row so calls() sees only this row's line, since the library appends
        // across calls.
        _folder.write("calls.log", "");
        interceptor.setEmailPrograms(row.programs);
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0], row.expected);
    }
}

// guardProcess returns true for an openable pid and hands the library a descriptor that refers to
// it. It returns false for an unknown pid and for 0, with no library call and no report.
TEST_F(InterceptorDllTest, GuardProcessHandsOverAnOpenDescriptorAndClosesItAfterwards) {
    FakeProcessList processes;
    InterceptorDll interceptor(ZS_RECORDING_INTERCEPTOR, processes);
    const std::uint32_t self = static_cast<std::uint32_t>(::getpid());
    EXPECT_TRUE(interceptor.guardProcess(self));
    const std::string line = calls().at(0);
    EXPECT_EQ(guardedProcess(line), std::to_string(self));
    // atoi stops at the space before pid=, so this reads just the descriptor number; fcntl with
    // F_GETFD then returns -1 on a closed descriptor.
    const int descriptor = std::atoi(line.substr(line.find("fd=") + 3).c_str());
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1) << "the handle is closed once the call returns";

    EXPECT_FALSE(interceptor.guardProcess(0x7FFFFFF0u)) << "no such process";
    EXPECT_FALSE(interceptor.guardProcess(0));
    EXPECT_EQ(calls().size(), 1u) << "a process that cannot be opened never reaches the library";
    EXPECT_TRUE(_assertions.expressions().empty()) << "and nothing is reported";
}

// A fully constructed interceptor that was never initialized still records exactly one
// deinitialize when an exception unwinds its scope.
TEST_F(InterceptorDllTest, AStartThatFailsAfterLoadingStillDeinitializesOnce) {
    FakeProcessList processes;
    try {
        InterceptorDll interceptor(ZS_RECORDING_INTERCEPTOR, processes);
        throw std::runtime_error("a later start-up step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(calls(), std::vector<std::string>{"deinitialize"});
}

// Construction throws DllNotFoundException for a path that does not exist and
// ProcNotFoundException for an absent export. Each message starts with a fixed text and the
// library path, and only that prefix is compared because the system error text after it varies.
TEST_F(InterceptorDllTest, MissingLibraryOrExportFailsTheConstructionWithTheirTexts) {
    FakeProcessList processes;
    try {
        InterceptorDll interceptor(_folder.file("system/filter.so"), processes);
        FAIL() << "loaded a library that does not exist";
    } catch (const windows::dll::DllNotFoundException& error) {
        EXPECT_EQ(
            error.getMessage().rfind("Couldn't load the dll: " + _folder.file("system/filter.so") +
                                         "\nSystem error message: ",
                                     0),
            0u)
            << error.getMessage();
    }

    struct Row {
        const char* name;
        const char* library;
        const char* missingExport;
    };
    // The second variant lacks two exports; the one named is the first the constructor tries to
    // resolve, here initialize.
    const Row rows[] = {
        {"one export left out", ZS_RECORDING_INTERCEPTOR_NO_DEINITIALIZE, "deinitialize"},
        {"the first missing in resolution order is named", ZS_RECORDING_INTERCEPTOR_TWO_MISSING,
         "initialize"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            InterceptorDll interceptor(row.library, processes);
            FAIL() << "resolved an export the library lacks";
        } catch (const windows::dll::ProcNotFoundException& error) {
            EXPECT_EQ(
                error.getMessage().rfind(
                    "Couldn't find the proc when getting it. Dll: " + std::string(row.library) +
                        " Proc: " + row.missingExport + "\nSystem error message: ",
                    0),
                0u)
                << error.getMessage();
        }
    }
    // Neither failed construction led to deinitialize, unlike the unwound start in the test above.
    EXPECT_TRUE(calls().empty()) << "an interceptor that never started is not deinitialized";
    EXPECT_TRUE(_assertions.expressions().empty());
}

}  // namespace
