#pragma once

#include <string>
#include <vector>

namespace util::parser {

/// Splits a process command line into its arguments.
class CommandLineConverter {
public:
    /// The arguments of `commandLine`, in order. Only the blank (space)
    /// separates arguments, and runs of blanks give no empty arguments. A part
    /// in double quotes belongs to the argument it stands in, blanks included,
    /// so a"b c"d is the one argument "ab cd" and "" is one empty argument.
    /// Double quotes never reach an argument; there is no escape character.
    /// Throws CommandLineConverterException for an unmatched double quote.
    static std::vector<std::string> convert(const std::string& commandLine);
};

}  // namespace util::parser
