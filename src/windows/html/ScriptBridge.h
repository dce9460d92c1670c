#pragma once

#include <jsc/jsc.h>

#include <chrono>
#include <string>

#include "platform/glib/GLibHolders.h"

typedef struct _WebKitWebView WebKitWebView;

namespace windows::html {

/// Runs a function body in the page of one browser, with named string
/// arguments (no quoting of values into script text, so a value can never
/// become script). The host and the test driver reach the page only here.
class ScriptBridge {
public:
    /// How long `call` waits for the page before it gives up.
    static constexpr std::chrono::milliseconds ANSWER_TIMEOUT{5000};

    /// The value a call returned; empty when the page did not answer, or threw.
    using Answer = platform::glib::Object<JSCValue>;

    /// `view` is borrowed and must outlive the bridge.
    explicit ScriptBridge(WebKitWebView* view);

    /// Runs `body` with `arguments` (an a{sv} GVariant, floating or not, or
    /// nullptr) and waits for its result, pumping the main context inside a
    /// PageWaitScope.
    Answer call(const std::string& body, GVariant* arguments) const;

    /// Runs `body` and returns at once: for actions that may open a dialog.
    void post(const std::string& body, GVariant* arguments) const;

    /// An a{sv} of string arguments, as {"id", "..."}; invalid UTF-8 becomes U+FFFD.
    static GVariant* stringArguments(
        std::initializer_list<std::pair<const char*, std::string>> pairs);

private:
    WebKitWebView* _view;  // borrowed
};

}  // namespace windows::html
