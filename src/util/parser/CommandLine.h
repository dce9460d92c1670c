#pragma once

#include <memory>
#include <string>
#include <vector>

namespace util::parser {

/// The program's arguments as a count and a null-terminated array of
/// zero-terminated copies, the way a C main receives them, split from one
/// command line text.
class CommandLine {
public:
    /// Splits `rawText` (start-up passes windows::file::getCommandLine()).
    /// Throws CommandLineConverterException for an unmatched double quote.
    explicit CommandLine(const std::string& rawText);
    virtual ~CommandLine();

    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// Number of arguments, the program's own path included.
    int getArgumentCount() const;

    /// getArgumentCount() entries, then a null entry.
    const char* const* getArguments() const;

    /// The text the arguments were split from.
    const std::string& getRawText() const;

private:
    int _argumentCount = 0;
    std::vector<std::unique_ptr<char[]>> _copies;  // owned, one per argument
    std::vector<const char*> _arguments;           // into _copies, then nullptr
    std::string _rawText;
};

}  // namespace util::parser
