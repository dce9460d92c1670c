#include "products/zezuridozu/gui/EmailProgram.h"

#include <utility>

namespace products::zezuridozu::gui {

EmailProgram::EmailProgram(std::string name, std::string description)
    : _name(std::move(name)), _description(std::move(description)) {}

std::string EmailProgram::getName() const { return _name; }

std::string EmailProgram::getDescription() const { return _description; }

bool EmailProgram::hasName(const std::string& name) const { return _name == name; }

bool EmailProgram::sortsBefore(const EmailProgram& other) const {
    // std::string compares as unsigned bytes, the order the file is kept in.
    return other._description < _description;
}

}  // namespace products::zezuridozu::gui
