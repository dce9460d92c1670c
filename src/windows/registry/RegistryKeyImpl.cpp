/*
 * Opens or creates one store key on construction. It builds the key's display name, passes the
 * mode's create flag to openRegistryStore and turns a failure into an exception using the open or
 * the create message starts. Every path that leaves _key null throws, so getKey can dereference it
 * without a check.
 */
#include "windows/registry/RegistryKeyImpl.h"

#include <cerrno>

#include "exceptions/Assertion.h"
#include "windows/registry/RegistryFailure.h"
#include "windows/registry/RegistryStores.h"
#include "windows/registry/RootKeyName.h"

namespace windows::registry {

namespace {

// With Missing::key, a not-found status on open becomes RegistryKeyNotFoundException.
constexpr RegistryFailureTexts OPEN_TEXTS{
    "Error when opening a registry key, access is denied. Key: ",
    "Error when opening a registry key, the key doesn't exist. Key: ",
    "Error when opening a registry key. Key: ", RegistryFailureTexts::Missing::key};

// With a null not-found start, a not-found status while creating gets the general create message.
constexpr RegistryFailureTexts CREATE_TEXTS{
    "Error when creating a registry key, access is denied. Key: ", nullptr,
    "Error when creating a registry key. Key: ", RegistryFailureTexts::Missing::key};

}  // namespace

RegistryKeyImpl::RegistryKeyImpl(RootKey root, const std::string& subKey,
                                 std::uint32_t securityAccess, int mode)
    : _root(root), _subKey(subKey), _name(rootKeyName(root)) {
    // An empty sub-key leaves only the root's name, with no trailing "\".
    if (!_subKey.empty()) {
        _name += "\\" + _subKey;
    }
    StoreResult result;
    if (mode == OPEN_EXISTING_KEY) {
        _key = openRegistryStore(_root, _subKey, securityAccess, false, result);
        if (!_key) {
            throwRegistryFailure(result, OPEN_TEXTS, _name);
        }
    } else if (mode == CREATE_KEY) {
        // Creating is only asserted to need KEY_CREATE_SUB_KEY; the call then goes ahead with the
        // given rights.
        ZS_ASSERT(securityAccess & KEY_CREATE_SUB_KEY, "securityAccess & KEY_CREATE_SUB_KEY");
        _key = openRegistryStore(_root, _subKey, securityAccess, true, result);
        if (!_key) {
            throwRegistryFailure(result, CREATE_TEXTS, _name);
        }
    } else {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        // There is no key to hand out: the caller learns it as an open failure.
        throwRegistryFailure(StoreResult::fromErrno(EINVAL), OPEN_TEXTS, _name);
    }
}

// Safe to dereference because the constructor either set _key or threw.
RegistryStore& RegistryKeyImpl::getKey() { return *_key; }

const std::string& RegistryKeyImpl::getName() const { return _name; }

}  // namespace windows::registry
