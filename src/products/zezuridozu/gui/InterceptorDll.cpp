#include "products/zezuridozu/gui/InterceptorDll.h"

#include "exceptions/Assertion.h"
#include "exceptions/Exception.h"
#include "windows/process/OpenProcess.h"
#include "windows/process/OpenProcessException.h"

namespace products::zezuridozu::gui {

namespace {

/// A resolved export as the function type the contract gives it.
template <class Function>
Function resolve(const windows::dll::Dll& dll, const char* exportName) {
    return reinterpret_cast<Function>(dll.getProc(exportName));
}

}  // namespace

InterceptorDll::InterceptorDll(const std::string& libraryFileName,
                               windows::process::ProcessList& processes)
    : _dll(libraryFileName),
      _guardProcess(resolve<GuardProcessFunction>(_dll, GUARD_PROCESS_EXPORT)),
      _initialize(resolve<InitializeFunction>(_dll, INITIALIZE_EXPORT)),
      _deinitialize(resolve<DeinitializeFunction>(_dll, DEINITIALIZE_EXPORT)),
      _setEmailPrograms(resolve<SetEmailProgramsFunction>(_dll, SET_EMAIL_PROGRAMS_EXPORT)),
      _processes(processes) {}

InterceptorDll::~InterceptorDll() { _deinitialize(); }

void InterceptorDll::initialize(std::uint32_t windowHandle) { _initialize(windowHandle); }

std::string InterceptorDll::buildProgramList(const std::vector<EmailProgram>& programs) {
    std::string list;
    for (const EmailProgram& program : programs) {
        const std::string name = program.getName();
        // The separator ends a name in the library's eyes; a name holding it
        // would protect the wrong programs, so it is not sent at all.
        if (name.find(EMAIL_PROGRAM_SEPARATOR) == std::string::npos) {
            list += name;
            list += EMAIL_PROGRAM_SEPARATOR;
        }
    }
    return list;
}

void InterceptorDll::setEmailPrograms(const std::vector<EmailProgram>& programs) {
    const std::string list = buildProgramList(programs);
    _setEmailPrograms(list.c_str(), static_cast<std::uint32_t>(list.size()));
}

bool InterceptorDll::guardProcess(std::uint32_t processId) {
    try {
        const windows::process::ProcessHandle process =
            windows::process::openProcess(processId, false, windows::process::PROCESS_ALL_ACCESS);
        return _guardProcess(process.get()) != 0;
    } catch (const windows::process::OpenProcessException&) {
        // Processes end, and system processes are not ours to open; neither
        // is worth a word to the user.
        return false;
    } catch (const exceptions::Exception&) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        return false;
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        return false;
    }
}

void InterceptorDll::guardAllProcesses() {
    for (const windows::process::ProcessEntry& process : _processes.getProcesses()) {
        guardProcess(process.processId);
    }
}

}  // namespace products::zezuridozu::gui
