#pragma once

#include <string>

namespace util::parser {

/// Cuts a file path into folder and file name. Both "/" and "\" separate
/// folders, and double quotes are dropped first.
class ArgumentParserHelpers {
public:
    /// The path up to and including its last separator; empty without one
    /// ("/usr/bin/mutt" -> "/usr/bin/", "C:\a\b.exe" -> "C:\a\", "b.exe" -> "").
    static std::string getDirectory(const std::string& path);

    /// The part after the last separator, or the whole path without one. When
    /// that part holds a full stop and a blank follows its last one, the name
    /// ends before that blank, which drops arguments after a program name with
    /// an extension ("C:\a\b.exe -x" -> "b.exe", "/usr/bin/claws-mail" ->
    /// "claws-mail", "/opt/mail.d/my mail" -> "my mail").
    static std::string getFileName(const std::string& path);
};

}  // namespace util::parser
