#pragma once

#include <string>

#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// The message starts of one registry operation, by what went wrong; a null
/// start lets that case fall to `other`.
struct RegistryFailureTexts {
    enum class Missing { key, value };

    const char* accessDenied;
    const char* notFound;
    const char* other;
    /// Whether notFound means a key or a value is missing.
    Missing missing = Missing::value;
    /// What follows the subject in an access-denied message.
    const char* accessDeniedSeparator = "\n\n";
};

/// Throws the registry exception for a failed store operation: the start for
/// its status, `subject` (the key's or the entry's name), "\n\n" and the
/// system text of the store's error code. Access denied gives
/// RegistryAccessDeniedException, not found RegistryKeyNotFoundException or
/// RegistryValueNotFoundException, everything else RegistryException.
[[noreturn]] void throwRegistryFailure(const StoreResult& result, const RegistryFailureTexts& texts,
                                       const std::string& subject);

}  // namespace windows::registry
