#pragma once

#include <string>
#include <vector>

namespace platform::posix {

/// The names in a folder, "." and ".." left out, in byte order. False, with
/// errno telling why, when the folder cannot be read.
bool listFolder(const std::string& folder, std::vector<std::string>& names);

}  // namespace platform::posix
