/*
 * Wraps the dynamic linker: the constructor opens a library and throws when it cannot, getProc
 * looks symbols up through the handle, and the destructor closes it. Each thrown message carries
 * the linker's own text, taken through dlerror right after the failing call.
 */
#include "windows/dll/Dll.h"

#include <dlfcn.h>

#include "exceptions/Assertion.h"
#include "platform/errorresources/ForeignErrorText.h"
#include "windows/dll/DllNotFoundException.h"
#include "windows/dll/ProcNotFoundException.h"

namespace windows::dll {

using platform::errorresources::foreignErrorText;

namespace {

/// The dynamic linker's text for its last failure; it forgets it once read.
std::string linkerError() {
    const char* text = ::dlerror();
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

Dll::Dll(const std::string& filename) : _filename(filename) {
    _module = ::dlopen(_filename.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The linker text is taken before the assertion and the throw, while the text of this dlopen
    // failure is still held.
    const std::string error = _module == nullptr ? linkerError() : std::string();
    ZS_ASSERT(!_filename.empty(), "!_filename.empty()");
    if (_module == nullptr) {
        throw DllNotFoundException("Couldn't load the dll: " + _filename + "\n" +
                                   foreignErrorText(error));
    }
}

Dll::~Dll() {
    ZS_ASSERT(_module != nullptr, "_module != 0");
    // A nonzero dlclose result is reported as a failed assertion, because a destructor must not
    // throw.
    if (_module != nullptr && ::dlclose(_module) != 0) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
    }
}

void* Dll::getProc(const std::string& procname) const {
    ZS_ASSERT(_module != nullptr, "_module != 0");
    ZS_ASSERT(!procname.empty(), "!procname.empty()");
    ::dlerror();  // forget any earlier failure, so the text below is this look-up's
    void* address = _module != nullptr ? ::dlsym(_module, procname.c_str()) : nullptr;
    // Any null result throws, so a symbol whose value is null counts as missing too.
    if (address == nullptr) {
        throw ProcNotFoundException("Couldn't find the proc when getting it. Dll: " + _filename +
                                    " Proc: " + procname + "\n" + foreignErrorText(linkerError()));
    }
    return address;
}

}  // namespace windows::dll
