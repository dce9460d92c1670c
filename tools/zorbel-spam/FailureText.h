#pragma once

#include <string>

namespace tools {

/// One line for the message of one of the program's exceptions. A file
/// error's detailed message becomes "HEADLINE (FILE: REASON)", with the file
/// left out when it is `namedFile` (the caller names it already) and the
/// working directory and stream state dropped; any other message has its
/// lines joined by spaces.
std::string oneLine(const std::string& message, const std::string& namedFile = {});

/// One line saying what the exception being handled is about; only to be
/// called inside a catch block. Besides the program's own exceptions it
/// names running out of memory, data too large to hold, file system errors
/// and any other standard exception, so that no failure ends the tool
/// without a word.
std::string describeCurrentFailure(const std::string& namedFile = {});

}  // namespace tools
