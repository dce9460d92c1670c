/*
 * Turns a failed StoreResult into one exception, choosing the class from the status and whether
 * the matching message start is set. Each message is the chosen start, the subject, a separator
 * and the system text for the store's error code.
 */
#include "windows/registry/RegistryFailure.h"

#include "platform/errorresources/SystemErrors.h"
#include "windows/registry/RegistryAccessDeniedException.h"
#include "windows/registry/RegistryKeyNotFoundException.h"
#include "windows/registry/RegistryValueNotFoundException.h"

namespace windows::registry {

void throwRegistryFailure(const StoreResult& result, const RegistryFailureTexts& texts,
                          const std::string& subject) {
    // The system text is looked up before the class is chosen, because every message ends with it.
    const std::string systemText = platform::errorresources::SystemErrors::map(result.errorCode);
    // A null start for a status sends that status on to the next check and finally to the general
    // `other` message.
    if (result.status == StoreResult::Status::accessDenied && texts.accessDenied != nullptr) {
        throw RegistryAccessDeniedException(texts.accessDenied + subject +
                                            texts.accessDeniedSeparator + systemText);
    }
    if (result.status == StoreResult::Status::notFound && texts.notFound != nullptr) {
        const std::string message = texts.notFound + subject + "\n\n" + systemText;
        // With the same not-found status, `missing` alone decides between the key and the value
        // exception.
        if (texts.missing == RegistryFailureTexts::Missing::key) {
            throw RegistryKeyNotFoundException(message);
        }
        throw RegistryValueNotFoundException(message);
    }
    throw RegistryException(texts.other + subject + "\n\n" + systemText);
}

}  // namespace windows::registry
