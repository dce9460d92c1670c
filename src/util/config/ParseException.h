#pragma once

#include "util/config/ConfigExceptionTexts.h"

namespace util::config {

/// A configuration text that breaks the key=value rules.
class ParseException : public ConfigExceptionTexts {
public:
    using ConfigExceptionTexts::ConfigExceptionTexts;
};

}  // namespace util::config
