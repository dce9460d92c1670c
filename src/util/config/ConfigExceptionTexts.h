#pragma once

#include <string>
#include <utility>

#include "util/config/ConfigException.h"

namespace util::config {

/// Holds the two texts of a concrete configuration exception, short text first.
class ConfigExceptionTexts : public ConfigException {
public:
    ConfigExceptionTexts(std::string shortMessage, std::string message)
        : _shortMessage(std::move(shortMessage)), _message(std::move(message)) {}

    const std::string& getMessage() const override { return _message; }
    std::string getShortMessage() const override { return _shortMessage; }

private:
    std::string _shortMessage;
    std::string _message;
};

}  // namespace util::config
