#pragma once

#include "windows/graphics/IconFromId.h"

namespace windows::graphics {

/// Icons compiled into the program as resources (GResource): icon N is the
/// picture at ICON_RESOURCE_FOLDER followed by N, in any format GdkPixbuf
/// reads (an SVG is drawn afresh at every size). Needs no display.
class IconFromIdImpl : public IconFromId {
public:
    /// Where the program's icons sit among its resources.
    static constexpr const char* ICON_RESOURCE_FOLDER = "/res/ICON/";
    /// The largest width or height drawn: twice the largest icon size a
    /// desktop asks for (256 at a scale of 2), so that a mistaken size cannot
    /// ask for gigabytes.
    static constexpr int MAXIMUM_ICON_SIZE = 1024;

    IconFromIdImpl() = default;
    IconFromIdImpl(const IconFromIdImpl&) = delete;
    IconFromIdImpl& operator=(const IconFromIdImpl&) = delete;

    IconHandle getIconHandleFromId(int id, int cxDesired, int cyDesired) override;
};

}  // namespace windows::graphics
