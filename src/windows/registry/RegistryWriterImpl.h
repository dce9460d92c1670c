#pragma once

#include "windows/registry/RegistryKey.h"
#include "windows/registry/RegistryWriter.h"

namespace windows::registry {

/// RegistryWriter of one key, made around one operation.
class RegistryWriterImpl : public RegistryWriter {
public:
    /// `key` is borrowed and must outlive the writer.
    explicit RegistryWriterImpl(RegistryKey& key) : _key(key) {}

    void writeString(const std::string& valueName, const std::string& text) override;
    void writeDword(const std::string& valueName, std::uint32_t value, std::uint32_t type) override;
    void deleteValue(const std::string& valueName) override;

private:
    void setValue(const RegistryValue& value);

    RegistryKey& _key;  // borrowed
};

}  // namespace windows::registry
