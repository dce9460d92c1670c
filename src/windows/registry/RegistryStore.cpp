/*
 * Implements the store's public operations as a rights check followed by calls to the subclass
 * hooks. Reads and enumerations load the whole value list or sub-key name list on every call and
 * pick from it. Writes and removals go straight to doWriteValue and doRemoveValue. The statuses
 * made here carry an errno, so a caller can end its message with the system text. No state is kept
 * between calls besides the rights the key was opened with.
 */
#include "windows/registry/RegistryStore.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "windows/registry/RegistryConstants.h"

namespace windows::registry {

// Example: EROFS, a read-only file system, counts as accessDenied, while EIO falls to failed and
// keeps EIO as the code for the message.
StoreResult StoreResult::fromErrno(int errorCode) {
    switch (errorCode) {
        case EACCES:
        case EPERM:
        case EROFS:
            return {Status::accessDenied, errorCode};
        case ENOENT:
        case ENOTDIR:
            return {Status::notFound, errorCode};
        default:
            return {Status::failed, errorCode};
    }
}

// EOVERFLOW and ENODATA give these two statuses an errno, so their messages can end in a system
// text like the others.
StoreResult StoreResult::moreData() { return {Status::moreData, EOVERFLOW}; }

StoreResult StoreResult::noMoreItems() { return {Status::noMoreItems, ENODATA}; }

RegistryStore::~RegistryStore() = default;

// Every bit of `rights` must be present. A key opened only with KEY_SET_VALUE and asked for
// KEY_QUERY_VALUE gives accessDenied with EACCES.
StoreResult RegistryStore::checkAccess(std::uint32_t rights) const {
    return (_securityAccess & rights) == rights ? StoreResult::success()
                                                : StoreResult::fromErrno(EACCES);
}

// Names compare exactly, case included. The first match wins and is moved out of the loaded list,
// which is discarded on return.
StoreResult RegistryStore::readValue(const std::string& name, RegistryValue& value) {
    std::vector<RegistryValue> values;
    StoreResult result = checkAccess(KEY_QUERY_VALUE);
    if (result.succeeded()) {
        result = loadValues(values);
    }
    if (!result.succeeded()) {
        return result;
    }
    for (RegistryValue& candidate : values) {
        if (candidate.name == name) {
            value = std::move(candidate);
            return StoreResult::success();
        }
    }
    // A key that loaded but has no value of this name gives notFound through ENOENT.
    return StoreResult::fromErrno(ENOENT);
}

StoreResult RegistryStore::writeValue(const RegistryValue& value) {
    const StoreResult access = checkAccess(KEY_SET_VALUE);
    return access.succeeded() ? doWriteValue(value) : access;
}

StoreResult RegistryStore::removeValue(const std::string& name) {
    const StoreResult access = checkAccess(KEY_SET_VALUE);
    return access.succeeded() ? doRemoveValue(name) : access;
}

// The outputs are reset even when the check fails. A refused rights check leaves `values` empty,
// so both are 0 and the failure is still returned.
StoreResult RegistryStore::queryInfo(std::size_t& longestName, std::size_t& longestData) {
    std::vector<RegistryValue> values;
    StoreResult result = checkAccess(KEY_QUERY_VALUE);
    if (result.succeeded()) {
        result = loadValues(values);
    }
    longestName = 0;
    longestData = 0;
    for (const RegistryValue& value : values) {
        longestName = std::max(longestName, value.name.size());
        longestData = std::max(longestData, value.data.size());
    }
    return result;
}

// The index is a position in a list loaded fresh on each call. Enumerating 0, 1, 2 sees one
// consistent list only if the key does not change in between. Index 3 of a three-value key gives
// noMoreItems.
StoreResult RegistryStore::enumValue(std::size_t index, RegistryValue& value) {
    std::vector<RegistryValue> values;
    StoreResult result = checkAccess(KEY_QUERY_VALUE);
    if (result.succeeded()) {
        result = loadValues(values);
    }
    if (result.succeeded()) {
        if (index >= values.size()) {
            return StoreResult::noMoreItems();
        }
        value = std::move(values[index]);
    }
    return result;
}

// Works as enumValue does, but needs KEY_ENUMERATE_SUB_KEYS instead of KEY_QUERY_VALUE.
StoreResult RegistryStore::enumSubKey(std::size_t index, std::string& name) {
    std::vector<std::string> names;
    StoreResult result = checkAccess(KEY_ENUMERATE_SUB_KEYS);
    if (result.succeeded()) {
        result = loadSubKeyNames(names);
    }
    if (result.succeeded()) {
        if (index >= names.size()) {
            return StoreResult::noMoreItems();
        }
        name = std::move(names[index]);
    }
    return result;
}

}  // namespace windows::registry
