/*
 * Reads typed values from an open key's store and turns each failure into a registry exception
 * through one of the message tables. readString and readDword go through queryValue, then check
 * the type before the size. Strings are cut at their first zero byte, and REG_EXPAND_SZ strings
 * are expanded. readAllValues and readSubKeyNames walk indexes from 0 until the store reports
 * noMoreItems. Sizes beyond the capacities here are treated as a moreData failure, so oversized
 * data throws instead of being cut.
 */
#include "windows/registry/RegistryReaderImpl.h"

#include "util/Helpers.h"
#include "windows/registry/ExpandEnvironmentStrings.h"
#include "windows/registry/RegistryConstants.h"
#include "windows/registry/RegistryFailure.h"
#include "windows/registry/RegistryUnexpectedTypeException.h"

namespace windows::registry {

namespace {

/// Bytes of a number value.
constexpr std::size_t DWORD_SIZE = 4;
/// Buffers for readAllValues when the key reports no lengths, and the name
/// buffer of readSubKeyNames.
constexpr std::size_t DEFAULT_NAME_LENGTH = 260;
constexpr std::size_t DEFAULT_DATA_LENGTH = 1024;
// A sub-key name can have at most 260 characters, one fewer than this size.
constexpr std::size_t SUB_KEY_NAME_BUFFER_SIZE = 261;

constexpr RegistryFailureTexts QUERY_TEXTS{
    "Error when reading a registry key, access is denied. Entry: ",
    "Error when reading a registry key, the value doesn't exist. Entry: ",
    "Error when reading a registry key. Entry: "};

// Both starts are null, so any failure to query the key's lengths becomes a plain
// RegistryException.
constexpr RegistryFailureTexts QUERY_INFO_TEXTS{
    nullptr, nullptr, "Error when getting the max data length. Using 'RegQueryInfoKey'. Entry: "};

constexpr RegistryFailureTexts ENUM_VALUE_TEXTS{
    "Error when reading a registry key while enumerating a value, access is denied. Using "
    "'RegEnumValue'. Entry: ",
    "Error when reading a registry key, the value doesn't exist. Using 'RegEnumValue'. Entry: ",
    "Error when reading a registry key while enumerating a value. Using 'RegEnumValue'. Entry: "};

constexpr RegistryFailureTexts ENUM_KEY_TEXTS{
    "Error when enumerating a registry key using 'RegEnumKey', access is denied. Entry: ",
    "Error when enumerating a registry key using 'RegEnumKey', the value doesn't exist. Entry: ",
    "Error when enumerating a registry key using 'RegEnumKey'. Entry: "};

/// A string value's text: its bytes up to the first zero.
std::string textOf(const std::string& data) { return data.substr(0, data.find('\0')); }

}  // namespace

// The subject of messages about one value: key "HKEY_LOCAL_MACHINE\Software\Zorbel" and value
// "Path" give "HKEY_LOCAL_MACHINE\Software\Zorbel\Path".
std::string RegistryReaderImpl::entryName(const std::string& valueName) const {
    return _key.getName() + "\\" + valueName;
}

RegistryValue RegistryReaderImpl::queryValue(const std::string& valueName) {
    RegistryValue value;
    const StoreResult result = _key.getKey().readValue(valueName, value);
    if (!result.succeeded()) {
        throwRegistryFailure(result, QUERY_TEXTS, entryName(valueName));
    }
    return value;
}

// The whole stored data, including its closing zero, is compared with the capacity. Too much is
// reported with the QUERY_TEXTS starts, like any failed read.
void RegistryReaderImpl::requireFits(const RegistryValue& value, std::size_t capacity) const {
    if (value.data.size() > capacity) {
        throwRegistryFailure(StoreResult::moreData(), QUERY_TEXTS, entryName(value.name));
    }
}

std::string RegistryReaderImpl::readString(const std::string& valueName) {
    const RegistryValue value = queryValue(valueName);
    const std::uint32_t type = value.type;
    // The type is checked before the size, so an oversized value of the wrong type reports the
    // type.
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
        throw RegistryUnexpectedTypeException(
            "Unexpected registry type, where REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ was expected.\n"
            "The actual type was " +
            util::toString(type) + ".\nProblem occured with key:" + entryName(valueName) + "\n");
    }
    requireFits(value, STRING_BUFFER_SIZE);
    const std::string text = textOf(value.data);
    // For REG_MULTI_SZ, cutting at the first zero leaves only the first string.
    return type == REG_EXPAND_SZ ? expandEnvironmentStrings(text) : text;
}

std::uint32_t RegistryReaderImpl::readDword(const std::string& valueName) {
    const RegistryValue value = queryValue(valueName);
    const std::uint32_t type = value.type;
    if (type != REG_DWORD && type != REG_BINARY) {
        throw RegistryUnexpectedTypeException(
            "Unexpected registry type, where REG_DWORD, REG_BINARY or REG_DWORD_LITTLE_ENDIAN  was "
            "expected.\nThe actual type was " +
            util::toString(type) + ".\nProblem occured with key:" + entryName(valueName) + "\n");
    }
    // The size limit of 4 bytes applies to REG_DWORD and REG_BINARY alike.
    requireFits(value, DWORD_SIZE);
    const std::string& bytes = value.data;
    std::uint32_t number = 0;
    // Each byte goes in at 8 times its index: bytes 0x34 0x12 give 0x1234, and empty data gives 0.
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index]))
                  << (8 * index);
    }
    return number;
}

bool RegistryReaderImpl::valueExists(const std::string& valueName) {
    // Asked without a buffer, so a long value exists as much as a short one.
    RegistryValue value;
    const StoreResult result = _key.getKey().readValue(valueName, value);
    // Only notFound means absence. Access and other failures throw with the same messages as
    // readString.
    if (result.status == StoreResult::Status::notFound) {
        return false;
    }
    if (!result.succeeded()) {
        throwRegistryFailure(result, QUERY_TEXTS, entryName(valueName));
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> RegistryReaderImpl::readAllValues() {
    std::size_t longestName = 0;
    std::size_t longestData = 0;
    const StoreResult info = _key.getKey().queryInfo(longestName, longestData);
    if (!info.succeeded()) {
        throwRegistryFailure(info, QUERY_INFO_TEXTS, _key.getName());
    }
    // Twice the longest lengths leave room for values that grow meanwhile.
    const std::size_t nameCapacity = 2 * (longestName != 0 ? longestName : DEFAULT_NAME_LENGTH);
    const std::size_t dataCapacity = 2 * (longestData != 0 ? longestData : DEFAULT_DATA_LENGTH);

    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t index = 0;; ++index) {
        RegistryValue value;
        StoreResult result = _key.getKey().enumValue(index, value);
        // noMoreItems is checked first, so the loop ends cleanly at the first index past the last
        // value.
        if (result.status == StoreResult::Status::noMoreItems) {
            break;
        }
        if (result.succeeded() &&
            (value.name.size() > nameCapacity || value.data.size() > dataCapacity)) {
            // An oversized name or data is turned into moreData, and the message names the key,
            // not the value.
            result = StoreResult::moreData();
        }
        if (!result.succeeded()) {
            throwRegistryFailure(result, ENUM_VALUE_TEXTS, _key.getName());
        }
        if (value.type == REG_SZ) {
            values.emplace_back(value.name, textOf(value.data));
        } else if (value.type == REG_EXPAND_SZ) {
            values.emplace_back(value.name, expandEnvironmentStrings(textOf(value.data)));
        } else {
            // Types other than the strings are returned as raw bytes, zeros included.
            values.emplace_back(value.name, value.data);
        }
    }
    return values;
}

std::vector<std::string> RegistryReaderImpl::readSubKeyNames() {
    std::vector<std::string> names;
    for (std::size_t index = 0;; ++index) {
        std::string name;
        // Names come back in the order the store enumerates them; nothing is sorted here.
        StoreResult result = _key.getKey().enumSubKey(index, name);
        if (result.status == StoreResult::Status::noMoreItems) {
            break;
        }
        // The name and its closing zero must fit the buffer.
        if (result.succeeded() && name.size() >= SUB_KEY_NAME_BUFFER_SIZE) {
            result = StoreResult::moreData();
        }
        if (!result.succeeded()) {
            throwRegistryFailure(result, ENUM_KEY_TEXTS, _key.getName());
        }
        names.push_back(name);
    }
    return names;
}

}  // namespace windows::registry
