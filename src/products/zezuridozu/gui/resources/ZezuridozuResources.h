#pragma once

namespace products::zezuridozu::gui::resources {

/// Makes the program's pages and pictures (under "/res") visible to every
/// GResource look-up of the process. Safe to call more than once.
void registerResources();

}  // namespace products::zezuridozu::gui::resources
