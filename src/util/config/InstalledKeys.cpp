/*
 * Looks up the program's known keys by name and reads one from a Config the way the program will,
 * so a missing key or a value of the wrong type throws here. The values read are discarded, and
 * only a throw matters.
 */
#include "util/config/InstalledKeys.h"

#include <cstring>

#include "exceptions/NumberFormatException.h"
#include "util/Helpers.h"

namespace util::config {

const InstalledKey* findInstalledKey(const char* key) {
    for (const InstalledKey& installed : INSTALLED_KEYS) {
        // The match is exact and case-sensitive, and the first equal entry is returned.
        if (std::strcmp(installed.key, key) == 0) {
            return &installed;
        }
    }
    return nullptr;
}

void checkInstalledKey(Config& config, const InstalledKey& key) {
    switch (key.type) {
        case ValueType::STRING:
            config.getString(key.key);
            break;
        case ValueType::BOOLEAN:
            config.getBool(key.key);
            break;
        case ValueType::INTEGER: {
            const std::int32_t value = config.getInt(key.key);
            // Both bounds are inclusive, so for TrainingMode the values 0 to 2 pass and 3 throws.
            if (value < key.minimum || value > key.maximum) {
                throw exceptions::NumberFormatException(
                    std::string("The value of ") + key.key + ", " + toString(value) +
                    ", is not between " + toString(key.minimum) + " and " + toString(key.maximum) +
                    ".");
            }
            break;
        }
    }
}

}  // namespace util::config
