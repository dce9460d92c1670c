#pragma once

#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// A key kept as a folder: its values in the file VALUES_FILE_NAME, written
/// atomically, and its sub-keys as folders under SUB_KEYS_FOLDER_NAME.
///
/// Values file layout, one record per value in enumeration order (the raw
/// record format of util::database):
///
///   name   string (bytes and a 0 byte)
///   type   int
///   data   byte block (int length, then the bytes)
class FolderRegistryStore : public RegistryStore {
public:
    static constexpr const char* VALUES_FILE_NAME = "values.dat";
    static constexpr const char* SUB_KEYS_FOLDER_NAME = "keys";

    /// `folder` is the key's folder, which need not exist before the first write.
    FolderRegistryStore(std::string folder, std::uint32_t securityAccess);

protected:
    StoreResult loadValues(std::vector<RegistryValue>& values) override;
    StoreResult loadSubKeyNames(std::vector<std::string>& names) override;
    StoreResult doWriteValue(const RegistryValue& value) override;
    StoreResult doRemoveValue(const std::string& name) override;

private:
    StoreResult saveValues(const std::vector<RegistryValue>& values);

    std::string _folder;
};

}  // namespace windows::registry
