#pragma once

#include <string>

namespace tools {

/// Reads a message file whole. False, with a one-line reason in `error`,
/// when it cannot be read.
bool readMessageFile(const std::string& path, std::string& bytes, std::string& error);

/// The text that is tokenised for a message: its bytes as they stand with
/// `raw`, else the message as the classification path rewrites it.
std::string textToTokenize(const std::string& bytes, bool raw);

/// The program folder named by --dir, else the running executable's folder.
std::string programFolder(const std::string* dir);

}  // namespace tools
