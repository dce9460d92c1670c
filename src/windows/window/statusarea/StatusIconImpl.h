#pragma once

#include "windows/window/statusarea/StatusIcon.h"

namespace windows::window::statusarea {

/// A StatusIcon that holds its name and pictures.
class StatusIconImpl : public StatusIcon {
public:
    StatusIconImpl(std::string iconName, std::vector<IconPixmap> pixmaps);

    std::string iconName() const override;
    std::vector<IconPixmap> pixmaps() const override;

private:
    std::string _iconName;
    std::vector<IconPixmap> _pixmaps;
};

}  // namespace windows::window::statusarea
