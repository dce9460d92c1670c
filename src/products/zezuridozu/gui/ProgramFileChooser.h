#pragma once

#include <optional>
#include <string>

typedef struct _GtkWindow GtkWindow;

namespace products::zezuridozu::gui {

/// Asks the user for an e-mail program's file, to protect it.
class ProgramFileChooser {
public:
    virtual ~ProgramFileChooser();
    /// The full path of an existing file the user chose, or nothing when the
    /// user cancelled. Runs modally over `parent` (not owned; nullptr for
    /// none); never changes the current directory.
    virtual std::optional<std::string> chooseProgram(GtkWindow* parent) = 0;
};

}  // namespace products::zezuridozu::gui
