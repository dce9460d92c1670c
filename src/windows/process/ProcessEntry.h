#pragma once

#include <cstdint>
#include <string>

namespace windows::process {

/// One running process as the system lists it.
struct ProcessEntry {
    /// The executable's name as the system reports it (its "comm" name, at
    /// most 15 bytes).
    std::string exeFile;
    std::uint32_t processId = 0;
};

}  // namespace windows::process
