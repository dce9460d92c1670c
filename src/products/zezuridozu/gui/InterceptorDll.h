#pragma once

#include "products/zezuridozu/gui/Interceptor.h"
#include "products/zezuridozu/gui/InterceptorExports.h"
#include "windows/dll/Dll.h"
#include "windows/process/ProcessList.h"

namespace products::zezuridozu::gui {

/// Interceptor over the shared library: loads it, resolves its four exports
/// and calls "deinitialize" when destroyed, before the library is released.
class InterceptorDll : public Interceptor {
public:
    /// Loads `libraryFileName` (start-up passes INTERCEPTOR_LIBRARY_FILE_NAME)
    /// and resolves "guardProcess", "initialize", "deinitialize" and
    /// "setEmailPrograms" in that order. Throws windows::dll::DllNotFoundException
    /// when the library cannot be loaded and windows::dll::ProcNotFoundException
    /// naming the first missing export; the library is released again then.
    InterceptorDll(const std::string& libraryFileName, windows::process::ProcessList& processes);

    /// Calls "deinitialize", also when "initialize" never was, and releases the library.
    ~InterceptorDll() override;

    InterceptorDll(const InterceptorDll&) = delete;
    InterceptorDll& operator=(const InterceptorDll&) = delete;

    void initialize(std::uint32_t windowHandle) override;
    void setEmailPrograms(const std::vector<EmailProgram>& programs) override;
    bool guardProcess(std::uint32_t processId) override;
    void guardAllProcesses() override;

    /// The list text "setEmailPrograms" receives: each name followed by "?".
    static std::string buildProgramList(const std::vector<EmailProgram>& programs);

private:
    windows::dll::Dll _dll;
    GuardProcessFunction _guardProcess;
    InitializeFunction _initialize;
    DeinitializeFunction _deinitialize;
    SetEmailProgramsFunction _setEmailPrograms;
    windows::process::ProcessList& _processes;  // borrowed
};

}  // namespace products::zezuridozu::gui
