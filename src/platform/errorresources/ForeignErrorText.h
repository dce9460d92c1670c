#pragma once

#include <string>

namespace platform::errorresources {

/// The system error text for a failure that a library describes in words
/// rather than with an errno code (dlerror(), a GError message): the same
/// shape SystemErrors::map gives, "System error message: ", the text and a
/// line break. An empty text reads as "Unknown error.".
std::string foreignErrorText(const std::string& text);

}  // namespace platform::errorresources
