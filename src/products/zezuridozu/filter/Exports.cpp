// The interceptor library's four exports. Only these leave the shared
// object; everything else is built with hidden visibility.

#include <dlfcn.h>

#include <string>

#include "products/zezuridozu/filter/FilterLibrary.h"
#include "products/zezuridozu/filter/StandardErrorLog.h"
#include "products/zezuridozu/gui/InterceptorExports.h"

namespace {

using products::zezuridozu::filter::FilterLibrary;

/// filter.cfg, beside this library wherever it was loaded from.
std::string settingsFile() {
    // dladdr on a function of this library gives the path of the shared object it was loaded from;
    // when it fails, the name stays empty.
    Dl_info info{};
    const std::string library = ::dladdr(reinterpret_cast<void*>(&settingsFile), &info) != 0 &&
                                        info.dli_fname != nullptr
                                    ? info.dli_fname
                                    : "";
    // A path with no slash, the empty one included, falls back to the current folder and gives
    // "./filter.cfg".
    const std::size_t slash = library.rfind('/');
    return (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) +
           "/filter.cfg";
}

// The function-local statics are built on first use. The log is built first, so it is destroyed
// after the library that borrows it.
FilterLibrary& library() {
    static products::zezuridozu::filter::StandardErrorLog log;
    static FilterLibrary instance(settingsFile(), log);
    return instance;
}

}  // namespace

extern "C" {

// Turns the guard's bool into 1 or 0 for the C caller.
__attribute__((visibility("default"))) unsigned char guardProcess(int processHandle) {
    return library().guard().guard(processHandle) ? 1 : 0;
}

__attribute__((visibility("default"))) void initialize(std::uint32_t windowHandle) {
    library().initialize(windowHandle);
}

__attribute__((visibility("default"))) void deinitialize() { library().deinitialize(); }

// A null pointer becomes an empty view whatever `length` says. Otherwise exactly `length` bytes
// are taken, and no NUL terminator is needed.
__attribute__((visibility("default"))) void setEmailPrograms(const char* programs,
                                                             std::uint32_t length) {
    library().guard().setPrograms(programs == nullptr ? std::string_view()
                                                      : std::string_view(programs, length));
}
}

// The exports must match the types the program calls them through.
static_assert(std::is_same_v<decltype(&guardProcess),
                             products::zezuridozu::gui::GuardProcessFunction>);
static_assert(std::is_same_v<decltype(&initialize), products::zezuridozu::gui::InitializeFunction>);
static_assert(
    std::is_same_v<decltype(&deinitialize), products::zezuridozu::gui::DeinitializeFunction>);
static_assert(std::is_same_v<decltype(&setEmailPrograms),
                             products::zezuridozu::gui::SetEmailProgramsFunction>);
