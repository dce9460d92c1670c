#pragma once

#include <functional>
#include <string>

namespace windows::html {

class HtmlDialog;

/// The page events an event map can bind.
enum class ElementEvent {
    Click,   ///< a click on the element or on anything inside it
    Change,  ///< the element's value changed by the user (a select, an input)
};

/// One entry of a dialog's event map: `handler` runs when `event` fires on
/// the element whose id is `elementId` in the page shown at the time.
struct EventBinding {
    std::string elementId;
    ElementEvent event;
    std::function<void(HtmlDialog& dialog)> handler;
};

}  // namespace windows::html
