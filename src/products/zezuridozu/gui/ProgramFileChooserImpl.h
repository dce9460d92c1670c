#pragma once

#include "products/zezuridozu/gui/ProgramFileChooser.h"

namespace products::zezuridozu::gui {

/// ProgramFileChooser as a GtkFileChooserDialog: "Executables" (files the
/// user may run) or "All Files", starting in /usr/bin, where the desktop's
/// e-mail programs are.
class ProgramFileChooserImpl : public ProgramFileChooser {
public:
    /// The folder the chooser opens in.
    static constexpr const char* START_FOLDER = "/usr/bin";
    ProgramFileChooserImpl() = default;
    ProgramFileChooserImpl(const ProgramFileChooserImpl&) = delete;
    ProgramFileChooserImpl& operator=(const ProgramFileChooserImpl&) = delete;
    std::optional<std::string> chooseProgram(GtkWindow* parent) override;
};

}  // namespace products::zezuridozu::gui
