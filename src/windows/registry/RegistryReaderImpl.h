#pragma once

#include <cstddef>

#include "windows/registry/RegistryKey.h"
#include "windows/registry/RegistryReader.h"
#include "windows/registry/RegistryStore.h"

namespace windows::registry {

/// RegistryReader of one key, made around one operation.
class RegistryReaderImpl : public RegistryReader {
public:
    /// The most bytes readString takes, the closing zero included.
    static constexpr std::size_t STRING_BUFFER_SIZE = 2048;

    /// `key` is borrowed and must outlive the reader.
    explicit RegistryReaderImpl(RegistryKey& key) : _key(key) {}

    std::string readString(const std::string& valueName) override;
    std::uint32_t readDword(const std::string& valueName) override;
    bool valueExists(const std::string& valueName) override;
    std::vector<std::pair<std::string, std::string>> readAllValues() override;
    std::vector<std::string> readSubKeyNames() override;

private:
    /// The value, throwing the reading failures.
    RegistryValue queryValue(const std::string& valueName);

    /// Throws the reading failure of a buffer of `capacity` bytes when the
    /// value holds more.
    void requireFits(const RegistryValue& value, std::size_t capacity) const;

    std::string entryName(const std::string& valueName) const;

    RegistryKey& _key;  // borrowed
};

}  // namespace windows::registry
