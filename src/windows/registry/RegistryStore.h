#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace windows::registry {

/// One named value of a key.
struct RegistryValue {
    std::string name;
    std::uint32_t type = 0;
    /// The stored bytes; a string value holds its text and a closing zero.
    std::string data;
};

/// What went wrong in the store, and the errno whose text ends the message.
struct StoreResult {
    enum class Status { success, accessDenied, notFound, moreData, noMoreItems, failed };

    Status status = Status::success;
    int errorCode = 0;

    static StoreResult success() { return {}; }
    /// The status an errno stands for: refused rights are accessDenied, a
    /// missing file or folder notFound, everything else failed.
    static StoreResult fromErrno(int errorCode);
    /// A value too long for the caller's buffer.
    static StoreResult moreData();
    /// Enumeration past the last item.
    static StoreResult noMoreItems();

    bool succeeded() const { return status == Status::success; }
};

/// An open key of our registry store: what a key handle stands for. Each
/// operation checks the rights the key was opened with first and gives
/// accessDenied when they lack.
class RegistryStore {
public:
    explicit RegistryStore(std::uint32_t securityAccess) : _securityAccess(securityAccess) {}
    virtual ~RegistryStore();

    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    /// The value `name`; notFound when the key has none of that name.
    StoreResult readValue(const std::string& name, RegistryValue& value);

    /// Adds the value or replaces the one of the same name.
    StoreResult writeValue(const RegistryValue& value);

    /// Removes the value; notFound when the key has none of that name.
    StoreResult removeValue(const std::string& name);

    /// The length of the longest value name and of the longest value data;
    /// 0 and 0 for a key without values.
    StoreResult queryInfo(std::size_t& longestName, std::size_t& longestData);

    /// The value at `index` in enumeration order; noMoreItems past the last.
    StoreResult enumValue(std::size_t index, RegistryValue& value);

    /// The name of the sub-key at `index` in name order; noMoreItems past the last.
    StoreResult enumSubKey(std::size_t index, std::string& name);

protected:
    /// Every value of the key, in enumeration order.
    virtual StoreResult loadValues(std::vector<RegistryValue>& values) = 0;
    /// Every sub-key name, in name order.
    virtual StoreResult loadSubKeyNames(std::vector<std::string>& names) = 0;
    virtual StoreResult doWriteValue(const RegistryValue& value) = 0;
    virtual StoreResult doRemoveValue(const std::string& name) = 0;

private:
    /// accessDenied unless the key was opened with every right of `rights`.
    StoreResult checkAccess(std::uint32_t rights) const;

    std::uint32_t _securityAccess;
};

}  // namespace windows::registry
