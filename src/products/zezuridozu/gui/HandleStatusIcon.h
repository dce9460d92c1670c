#pragma once

#include "windows/graphics/IconHandle.h"
#include "windows/window/statusarea/StatusIcon.h"

namespace products::zezuridozu::gui {

/// The tray's picture of one of the program's icon handles. The handle is
/// borrowed (an IconHolder owns it); once it is destroyed or while it is 0
/// the icon has no picture.
class HandleStatusIcon : public windows::window::statusarea::StatusIcon {
public:
    HandleStatusIcon() = default;
    HandleStatusIcon(const HandleStatusIcon&) = delete;
    HandleStatusIcon& operator=(const HandleStatusIcon&) = delete;
    void setHandle(windows::graphics::IconHandle handle) { _handle = handle; }
    std::string iconName() const override;
    std::vector<windows::window::statusarea::IconPixmap> pixmaps() const override;

private:
    windows::graphics::IconHandle _handle = 0;
};

}  // namespace products::zezuridozu::gui
