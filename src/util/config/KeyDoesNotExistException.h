#pragma once

#include "util/config/ConfigExceptionTexts.h"

namespace util::config {

/// A key that the configuration does not hold.
class KeyDoesNotExistException : public ConfigExceptionTexts {
public:
    using ConfigExceptionTexts::ConfigExceptionTexts;
};

}  // namespace util::config
