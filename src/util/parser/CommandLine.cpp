/*
 * Turns a raw command line, through CommandLineConverter, into an argc/argv-style array of C
 * strings that ends with a null pointer. _copies owns each heap copy and _arguments holds raw
 * pointers into them, so those pointers stay valid for as long as the CommandLine lives.
 */
#include "util/parser/CommandLine.h"

#include <cstring>

#include "exceptions/Assertion.h"
#include "util/parser/CommandLineConverter.h"

namespace util::parser {

namespace {

std::unique_ptr<char[]> allocate(std::size_t size) {
    ZS_ASSERT(size > 0, "size > 0");
    return std::make_unique<char[]>(size);
}

}  // namespace

CommandLine::CommandLine(const std::string& rawText) : _rawText(rawText) {
    const std::vector<std::string> arguments = CommandLineConverter::convert(rawText);
    _argumentCount = static_cast<int>(arguments.size());
    for (const std::string& argument : arguments) {
        std::unique_ptr<char[]> copy = allocate(argument.size() + 1);
        // This copies size + 1 bytes so that the terminating 0 from c_str comes along.
        std::memcpy(copy.get(), argument.c_str(), argument.size() + 1);
        _arguments.push_back(copy.get());
        _copies.push_back(std::move(copy));
    }
    _arguments.push_back(nullptr);
}

CommandLine::~CommandLine() = default;

int CommandLine::getArgumentCount() const { return _argumentCount; }

const char* const* CommandLine::getArguments() const { return _arguments.data(); }

const std::string& CommandLine::getRawText() const { return _rawText; }

}  // namespace util::parser
