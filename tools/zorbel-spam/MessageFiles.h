#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine.h"

namespace tools {

/// Reads a message file whole and hands its bytes to `handle`. False, after
/// a one-line report on standard error, when the file cannot be read, when it
/// does not fit in memory, or when `handle` throws one of the program's
/// exceptions.
bool withMessageFile(const std::string& path,
                     const std::function<void(const std::string& bytes)>& handle);

/// Reports an unreadable file on standard error, on one line.
void reportUnreadable(const std::string& path, const std::string& reason);

/// The tokens of a message: of its bytes as they stand with `raw`, else the
/// tokens the classification path judges it by.
std::vector<std::string> tokensOf(Engine& engine, const std::string& bytes, bool raw);

/// The program folder named by --dir, else the running executable's folder.
std::string programFolder(const std::string* dir);

}  // namespace tools
