#pragma once

#include <string>
#include <vector>

#include "products/zezuridozu/gui/EmailProgram.h"
#include "util/Subject.h"

namespace products::zezuridozu::gui {

/// The e-mail programs the interceptor protects, kept in descending byte
/// order of their descriptions. Observers are told after every addition and
/// removal; nothing reaches the file until save.
class EmailProgramDatabase : public util::Subject {
public:
    ~EmailProgramDatabase() override;

    /// The entries in list order.
    virtual const std::vector<EmailProgram>& getPrograms() const = 0;

    /// Adds an entry and sorts the list. A name already in the list asserts
    /// "i == _programs.end()" and is added all the same.
    virtual void add(const std::string& name, const std::string& description) = 0;

    /// The first entry with that name. A name not in the list asserts
    /// "i != _programs.end()" and gives an entry with that name and an empty
    /// description.
    virtual EmailProgram find(const std::string& name) const = 0;

    /// Removes the first entry with that name, keeping the others' order. A
    /// name not in the list asserts "i != _programs.end()" and changes nothing.
    virtual void remove(const std::string& name) = 0;

    /// Whether an entry has that name (byte for byte).
    virtual bool contains(const std::string& name) const = 0;

    /// Replaces the file with the whole list.
    /// Throws io::file::CouldNotSaveFileException, or
    /// exceptions::IllegalArgumentException for a name or description holding
    /// a 0 byte; the old file stays.
    virtual void save() = 0;
};

}  // namespace products::zezuridozu::gui
