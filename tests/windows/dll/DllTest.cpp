/*
 * Checks Dll, which loads a shared library by path and looks up exported functions by name.
 * Failures throw DllNotFoundException or ProcNotFoundException, and their messages include the
 * names and the system loader's error text.
 */
#include "windows/dll/Dll.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "windows/dll/DllNotFoundException.h"
#include "windows/dll/ProcNotFoundException.h"

namespace {

using windows::dll::Dll;

TEST(DllTest, ResolvesAnExportedFunctionOfALoadedLibrary) {
    tests::fakes::RecordingAssertionReporter assertions;
    {
        // The library lives only inside this block, so the check afterwards also covers unloading,
        // which must raise no reports.
        Dll library(ZS_RECORDING_INTERCEPTOR);
        EXPECT_NE(library.getProc("guardProcess"), nullptr);
    }
    EXPECT_TRUE(assertions.expressions().empty());
}

TEST(DllTest, FailuresCarryTheNamesAndTheLinkersText) {
    try {
        Dll library("./no-such-library.so");
        FAIL();
    } catch (const windows::dll::DllNotFoundException& error) {
        // The message joins the path with the system's error text and ends in CR LF.
        EXPECT_EQ(
            error.getMessage(),
            "Couldn't load the dll: ./no-such-library.so\nSystem error message: "
            "./no-such-library.so: cannot open shared object file: No such file or directory\r\n");
    }
    Dll library(ZS_RECORDING_INTERCEPTOR);
    try {
        library.getProc("noSuchFunction");
        FAIL();
    } catch (const windows::dll::ProcNotFoundException& error) {
        const std::string start = "Couldn't find the proc when getting it. Dll: " +
                                  std::string(ZS_RECORDING_INTERCEPTOR) +
                                  " Proc: noSuchFunction\nSystem error message: ";
        // Only the start is compared exactly. The system text that follows is checked just for the
        // undefined-symbol wording.
        EXPECT_EQ(error.getMessage().rfind(start, 0), 0u) << error.getMessage();
        EXPECT_NE(error.getMessage().find("undefined symbol: noSuchFunction"), std::string::npos);
    }
}

}  // namespace
