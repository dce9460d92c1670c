#pragma once

#include <cstdint>

// The contract between the program and the interceptor library
// (system/filter.so): four C functions, called only from the user-interface
// thread. The replacement library of the tests is built against this header too.

namespace products::zezuridozu::gui {

/// Where the program looks for the interceptor library.
inline constexpr const char* INTERCEPTOR_LIBRARY_FILE_NAME = "./system/filter.so";

/// Export names, resolved in this order.
inline constexpr const char* GUARD_PROCESS_EXPORT = "guardProcess";
inline constexpr const char* INITIALIZE_EXPORT = "initialize";
inline constexpr const char* DEINITIALIZE_EXPORT = "deinitialize";
inline constexpr const char* SET_EMAIL_PROGRAMS_EXPORT = "setEmailPrograms";

/// Ends every executable name in the list text; file names on Linux may hold
/// it, so such names cannot be listed.
inline constexpr char EMAIL_PROGRAM_SEPARATOR = '?';

extern "C" {
/// "guardProcess": attach to the process behind the descriptor if it is one of
/// the listed e-mail programs; nonzero is success. The program closes the
/// descriptor right after the call.
using GuardProcessFunction = unsigned char (*)(int processHandle);
/// "initialize": deliver intercepted messages to this window from now on.
using InitializeFunction = void (*)(std::uint32_t windowHandle);
/// "deinitialize": stop delivering and release everything; also called when
/// "initialize" never was.
using DeinitializeFunction = void (*)();
/// "setEmailPrograms": protect exactly these programs, given as each
/// executable name followed by "?"; the length leaves out the closing zero.
using SetEmailProgramsFunction = void (*)(const char* programs, std::uint32_t length);
}

}  // namespace products::zezuridozu::gui
