#pragma once

#include <cstdint>

#include "util/config/Config.h"

namespace util::config {

/// The keys the program reads. The installed file must hold every one of
/// them: there are no built-in defaults.
inline constexpr const char* PRODUCT_NAME_KEY = "ProductName";
inline constexpr const char* VERSION_KEY = "Version";
inline constexpr const char* COMPANY_NAME_KEY = "CompanyName";
inline constexpr const char* CONTACT_EMAIL_KEY = "ContactEmail";
inline constexpr const char* AUTOSTART_VALUE_KEY = "AutostartValue";
inline constexpr const char* START_AUTOMATICALLY_KEY = "StartAutomatically";
inline constexpr const char* SHOW_WELCOME_DIALOG_KEY = "ShowWelcomeDialog";
inline constexpr const char* TRAINING_MODE_KEY = "TrainingMode";
inline constexpr const char* SPAM_SENSITIVITY_KEY = "SpamSensitivity";

enum class ValueType { STRING, BOOLEAN, INTEGER };

/// A key the program reads, its type and, for an integer, its range.
struct InstalledKey {
    const char* key;
    ValueType type;
    std::int32_t minimum;
    std::int32_t maximum;
};

inline constexpr InstalledKey INSTALLED_KEYS[] = {
    {PRODUCT_NAME_KEY, ValueType::STRING, 0, 0},
    {VERSION_KEY, ValueType::STRING, 0, 0},
    {COMPANY_NAME_KEY, ValueType::STRING, 0, 0},
    {CONTACT_EMAIL_KEY, ValueType::STRING, 0, 0},
    {AUTOSTART_VALUE_KEY, ValueType::STRING, 0, 0},
    {START_AUTOMATICALLY_KEY, ValueType::BOOLEAN, 0, 0},
    {SHOW_WELCOME_DIALOG_KEY, ValueType::BOOLEAN, 0, 0},
    {TRAINING_MODE_KEY, ValueType::INTEGER, 0, 2},
    {SPAM_SENSITIVITY_KEY, ValueType::INTEGER, 0, 1},
};

/// The entry of INSTALLED_KEYS for `key`, or nullptr for a key the program
/// does not read.
const InstalledKey* findInstalledKey(const char* key);

/// Reads the key as the program will. Throws KeyDoesNotExistException, and
/// exceptions::NumberFormatException for a value of the wrong type or, for
/// an integer, outside its range.
void checkInstalledKey(Config& config, const InstalledKey& key);

}  // namespace util::config
