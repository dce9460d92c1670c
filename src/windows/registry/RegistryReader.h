#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace windows::registry {

/// Reads the values of one open key.
class RegistryReader {
public:
    virtual ~RegistryReader();

    /// The text of a string value up to its first zero byte (of a multi-string
    /// its first string); an expandable string comes back with its "%NAME%"
    /// references expanded. Throws RegistryUnexpectedTypeException naming the
    /// type for any other type; RegistryValueNotFoundException when there is
    /// no such value; RegistryException "Error when reading a registry key.
    /// Entry: " when it holds more than STRING_BUFFER_SIZE bytes;
    /// RegistryAccessDeniedException when the key was not opened for reading.
    virtual std::string readString(const std::string& valueName) = 0;

    /// A number value (REG_DWORD, or REG_BINARY of at most 4 bytes; fewer bytes
    /// are the low ones), little-endian. Throws RegistryUnexpectedTypeException
    /// for any other type; RegistryException when it holds more than 4 bytes;
    /// otherwise as readString.
    virtual std::uint32_t readDword(const std::string& valueName) = 0;

    /// True when the key has the value, whatever its size. Throws as readString
    /// for every failure but a missing value.
    virtual bool valueExists(const std::string& valueName) = 0;

    /// Every value as its name and its data text, in enumeration order: string
    /// values up to the first zero byte (expandable ones expanded), other
    /// types as their raw bytes. Throws RegistryException and its
    /// specialisations when the key cannot be read.
    virtual std::vector<std::pair<std::string, std::string>> readAllValues() = 0;

    /// The names of the key's sub-keys, in name order. Throws as readAllValues.
    virtual std::vector<std::string> readSubKeyNames() = 0;
};

}  // namespace windows::registry
