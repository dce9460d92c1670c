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

/// The words after the command name, taken apart option by option. A word
/// "--" ends the options: every word after it is an operand, even one that
/// looks like an option (a file named "--good", say).
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& words);

    /// True (and removed) when `flag` is among the words before "--".
    bool takeFlag(const std::string& flag);

    /// The word after `option` (both removed) when `option` stands before
    /// "--", or nothing when absent. Throws UsageError when no word before
    /// "--" follows the option.
    std::optional<std::string> takeValue(const std::string& option);

    /// The remaining words before "--" and then every word after it; throws
    /// UsageError for a word before "--" that looks like an unknown option.
    std::vector<std::string> rest() const;

private:
    std::vector<std::string> _options;
    std::vector<std::string> _operands;
};

}  // namespace tools
