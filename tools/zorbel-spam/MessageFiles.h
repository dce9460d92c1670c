#pragma once

#include <string>
#include <vector>

#include "Engine.h"

namespace tools {

/// Reads a message file whole. False, with a one-line reason in `error`,
/// when it cannot be read.
bool readMessageFile(const std::string& path, std::string& bytes, std::string& error);

/// The tokens of a message: of its bytes as they stand with `raw`, else the
/// tokens the classification path judges it by.
std::vector<std::string> tokensOf(Engine& engine, const std::string& bytes, bool raw);

/// The program folder named by --dir, else the running executable's folder.
std::string programFolder(const std::string* dir);

}  // namespace tools
