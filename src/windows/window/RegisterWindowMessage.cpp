/*
 * Hands out message numbers for names from one process-wide table: a repeated name gets its first
 * number back, and a new name gets the next number up.
 */
#include "windows/window/RegisterWindowMessage.h"

#include <cerrno>
#include <unordered_map>

#include "platform/errorresources/SystemErrors.h"
#include "windows/window/RegisterMessageException.h"
#include "windows/window/WindowMessages.h"

namespace windows::window {

namespace {

[[noreturn]] void throwRegisterFailure(const std::string& name, int error) {
    throw RegisterMessageException("An error occured when trying to register message " + name +
                                   "\n" + platform::errorresources::SystemErrors::map(error));
}

}  // namespace

std::uint32_t registerWindowMessage(const std::string& name) {
    // One table for the whole process, as the names are shared by all its windows.
    static std::unordered_map<std::string, std::uint32_t> table;
    if (name.empty()) {
        throwRegisterFailure(name, EINVAL);
    }
    if (const auto found = table.find(name); found != table.end()) {
        return found->second;
    }
    // The number follows the table size: with three names registered, the fourth gets
    // FIRST_REGISTERED_MESSAGE + 3. The range check comes before emplace, so a name that fails
    // takes no number.
    const std::uint32_t number =
        FIRST_REGISTERED_MESSAGE + static_cast<std::uint32_t>(table.size());
    if (number > LAST_REGISTERED_MESSAGE) {
        throwRegisterFailure(name, ENOSPC);
    }
    table.emplace(name, number);
    return number;
}

}  // namespace windows::window
