/*
 * Turns writer calls into RegistryValue records for the borrowed key's store. A failed StoreResult
 * becomes an exception through throwRegistryFailure, with texts chosen per operation. The entry
 * named in each message is the key's name and the value name joined by a backslash.
 */
#include "windows/registry/RegistryWriterImpl.h"

#include "exceptions/Assertion.h"
#include "windows/registry/RegistryConstants.h"
#include "windows/registry/RegistryFailure.h"

namespace windows::registry {

namespace {

constexpr RegistryFailureTexts SET_TEXTS{
    "Error when setting a registry value, access is denied. Value: ", nullptr,
    "Error when setting a registry value. Value: ", RegistryFailureTexts::Missing::value, " \n\n"};

constexpr RegistryFailureTexts DELETE_TEXTS{
    "Error deleting the value, access is denied. Entry: ",
    "Error when deleteing the registry value. The value did not exist. Entry: ",
    "Error when deleteing a value. Entry: "};

constexpr std::size_t DWORD_SIZE = 4;

}  // namespace

void RegistryWriterImpl::setValue(const RegistryValue& value) {
    const StoreResult result = _key.getKey().writeValue(value);
    if (!result.succeeded()) {
        throwRegistryFailure(result, SET_TEXTS, _key.getName() + "\\" + value.name);
    }
}

void RegistryWriterImpl::writeString(const std::string& valueName, const std::string& text) {
    // A string value keeps its closing zero, as readers of any string value expect.
    setValue({valueName, REG_SZ, text + '\0'});
}

void RegistryWriterImpl::writeDword(const std::string& valueName, std::uint32_t value,
                                    std::uint32_t type) {
    ZS_ASSERT(
        type == REG_DWORD || type == REG_BINARY || type == REG_DWORD_LITTLE_ENDIAN ||
            type == REG_DWORD_BIG_ENDIAN,
        "type == REG_DWORD || type == REG_BINARY || type == REG_DWORD_LITTLE_ENDIAN || type == "
        "REG_DWORD_BIG_ENDIAN");
    // The bytes go least significant first whatever the type. 0x12345678 becomes 78 56 34 12,
    // REG_DWORD_BIG_ENDIAN included.
    std::string bytes(DWORD_SIZE, '\0');
    for (std::size_t index = 0; index < DWORD_SIZE; ++index) {
        bytes[index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    }
    setValue({valueName, type, bytes});
}

// A failed removal maps through DELETE_TEXTS, which also has a text for a value that did not
// exist.
void RegistryWriterImpl::deleteValue(const std::string& valueName) {
    const StoreResult result = _key.getKey().removeValue(valueName);
    if (!result.succeeded()) {
        throwRegistryFailure(result, DELETE_TEXTS, _key.getName() + "\\" + valueName);
    }
}

}  // namespace windows::registry
