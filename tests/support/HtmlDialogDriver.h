#pragma once

#include <functional>
#include <optional>
#include <string>

#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/ScriptBridge.h"

namespace tests::support {

/// Acts on a running HtmlDialogImpl by element id, over the script bridge
/// the host itself uses, and with real key and button events at its frame.
class HtmlDialogDriver {
public:
    /// How long a dialog may take to load its first page before the driver
    /// gives up, reports a failure and cancels it.
    static constexpr int LOAD_TIMEOUT_MS = 20000;

    /// Runs `steps` inside the dialog's own modal loop once its first page
    /// has loaded and been filled. Call before doModal (for a nested dialog:
    /// in the handler that makes it, before its doModal).
    static void whenLoaded(windows::html::HtmlDialogImpl& dialog,
                           std::function<void(HtmlDialogDriver&)> steps);

    explicit HtmlDialogDriver(windows::html::HtmlDialogImpl& dialog);

    /// Clicks the element from the page's side and returns at once (the
    /// click may open a dialog); false when the page has no such element.
    bool click(const std::string& elementId);

    /// A key pressed and released at the frame, as the keyboard gives it.
    void key(unsigned int keyval);

    /// A mouse button pressed and released over the element's middle.
    void button(const std::string& elementId, unsigned int button);

    /// The close box.
    void closeBox();

    /// The element's value, inner text, or checked state; nothing when the
    /// page has no such element.
    std::optional<std::string> value(const std::string& elementId);
    std::optional<std::string> text(const std::string& elementId);
    std::optional<bool> checked(const std::string& elementId);

    /// Runs a function body in the page and returns its result as text
    /// (JSON for objects); nothing when it threw or did not answer.
    std::optional<std::string> evaluate(const std::string& body);

    /// Pumps the main loop until the dialog has completed `count` pages in
    /// this run; whether it did within a few seconds.
    bool waitForLoads(int count);

    /// Pumps the main loop until `done` holds; whether it did.
    bool waitUntil(const std::function<bool()>& done);

    /// Writes the frame as it shows now to build/screens/NAME.png.
    void screenshot(const std::string& name);

    windows::html::HtmlDialogImpl& dialog() { return _dialog; }

private:
    std::optional<std::string> stringAnswer(const std::string& body, const std::string& elementId);

    windows::html::HtmlDialogImpl& _dialog;
    windows::html::ScriptBridge _bridge;
};

}  // namespace tests::support
