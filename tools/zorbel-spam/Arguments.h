#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

/// A usage mistake on the command line; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The words after the command name, taken apart option by option.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : _words(std::move(words)) {}

    /// True (and removed) when `flag` is among the words.
    bool takeFlag(const std::string& flag);

    /// The word after `option` (both removed), or nothing when absent.
    /// Throws UsageError when the option is last.
    std::optional<std::string> takeValue(const std::string& option);

    /// The remaining words; throws UsageError for one that looks like an
    /// unknown option.
    std::vector<std::string> rest() const;

private:
    std::vector<std::string> _words;
};

}  // namespace tools
