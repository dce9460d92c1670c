#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine.h"

namespace tools {

/// Runs one step of the work on the message file `path`: nothing when it
/// went well, else the one-line reason it failed, for the failures that end
/// this message and not the run (the program's own exceptions, a message too
/// large for memory).
std::optional<std::string> failureOf(const std::string& path, const std::function<void()>& step);

/// Reads a message file whole and hands its bytes to `handle`: nothing when
/// that went well, else the one-line reason why the file cannot be read, does
/// not fit in memory, or `handle` threw one of the program's exceptions.
std::optional<std::string> handleMessageFile(
    const std::string& path, const std::function<void(const std::string& bytes)>& handle);

/// As handleMessageFile, but false after a one-line report on standard error
/// where that gives a reason.
bool withMessageFile(const std::string& path,
                     const std::function<void(const std::string& bytes)>& handle);

/// Reports an unreadable file on standard error, on one line.
void reportUnreadable(const std::string& path, const std::string& reason);

/// The tokens of a message: of its bytes as they stand with `raw`, else the
/// tokens the classification path judges it by.
std::vector<std::string> tokensOf(const Engine& engine, const std::string& bytes, bool raw);

/// The program folder named by --dir, else the running executable's folder.
std::string programFolder(const std::string* dir);

}  // namespace tools
