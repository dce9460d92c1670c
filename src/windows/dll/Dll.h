#pragma once

#include <string>

namespace windows::dll {

/// A shared library loaded for the life of the object (dlopen on construction,
/// dlclose on destruction), and the look-up of its exported functions.
class Dll {
public:
    /// Loads the library; a name with a "/" is a path (relative ones from the
    /// current directory), any other name is searched the way the dynamic
    /// linker searches. Symbols are bound at once, so a library with an
    /// unresolved dependency fails here and not at its first call.
    /// Throws DllNotFoundException with "Couldn't load the dll: ", the name and
    /// the linker's text when it cannot be loaded.
    explicit Dll(const std::string& filename);

    /// Releases the library; a failure is reported as an assertion, never thrown.
    ~Dll();

    Dll(const Dll&) = delete;
    Dll& operator=(const Dll&) = delete;

    /// The address of the exported function `procname`.
    /// Throws ProcNotFoundException naming the library and the function when
    /// the library does not export it.
    void* getProc(const std::string& procname) const;

private:
    std::string _filename;
    void* _module = nullptr;  // owned: the dlopen handle, closed by the destructor
};

}  // namespace windows::dll
