#pragma once

#include <cstdint>
#include <string>

namespace windows::registry {

/// Writes the values of one open key.
class RegistryWriter {
public:
    virtual ~RegistryWriter();

    /// Stores the text as a string value (REG_SZ), replacing any value of that
    /// name. Throws RegistryAccessDeniedException when the key was not opened
    /// for writing or the store refuses it; RegistryException for any other
    /// failure, among them a value the key cannot hold (in the Run key: a name
    /// that is not a plain file name).
    virtual void writeString(const std::string& valueName, const std::string& text) = 0;

    /// Stores the number as 4 little-endian bytes of the given type, one of
    /// REG_DWORD, REG_BINARY, REG_DWORD_LITTLE_ENDIAN, REG_DWORD_BIG_ENDIAN
    /// (another type is asserted and written all the same). Throws as writeString.
    virtual void writeDword(const std::string& valueName, std::uint32_t value,
                            std::uint32_t type) = 0;

    /// Removes the value. Throws RegistryValueNotFoundException when there is
    /// none of that name, otherwise as writeString.
    virtual void deleteValue(const std::string& valueName) = 0;
};

}  // namespace windows::registry
