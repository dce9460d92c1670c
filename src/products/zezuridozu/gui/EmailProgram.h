#pragma once

#include <string>

namespace products::zezuridozu::gui {

/// One protected e-mail program: the executable's file name (no folder) and
/// the text shown to the user for it.
class EmailProgram {
public:
    EmailProgram(std::string name, std::string description);

    /// The executable's file name.
    std::string getName() const;

    /// The text shown to the user.
    std::string getDescription() const;

    /// True when `name` equals the name byte for byte.
    bool hasName(const std::string& name) const;

    /// True when `other`'s description is less than this one's in byte order,
    /// which keeps a list sorted with it in descending order of descriptions.
    bool sortsBefore(const EmailProgram& other) const;

private:
    std::string _name;
    std::string _description;
};

}  // namespace products::zezuridozu::gui
