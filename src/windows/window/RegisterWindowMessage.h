#pragma once

#include <cstdint>
#include <string>

namespace windows::window {

/// The message number of `name`: the same number for the same name (compared
/// byte for byte) for the life of the process, handed out from
/// FIRST_REGISTERED_MESSAGE (0xC000) up in the order the names first come.
/// User-interface thread only.
///
/// Throws RegisterMessageException with "An error occured when trying to
/// register message ", the name, "\n" and the system error text for an empty
/// name (invalid argument) or when every number up to 0xFFFF is taken (no
/// space left).
std::uint32_t registerWindowMessage(const std::string& name);

}  // namespace windows::window
