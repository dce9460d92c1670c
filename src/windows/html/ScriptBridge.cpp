/*
 * Runs script in a web view through WebKit's asynchronous function call, either waiting for the
 * result or not. call hands a shared PendingCall to onFinished. It then pumps the main context
 * inside a PageWaitScope until the answer arrives or a timer fires. post sends the call with no
 * callback. stringArguments builds the a{sv} dictionary that both take.
 */
#include "windows/html/ScriptBridge.h"

#include <webkit2/webkit2.h>

#include <memory>

#include "windows/html/PageWaits.h"

namespace windows::html {

namespace {

// Shared by the waiting caller and the callback, which may come after the
// caller has given up.
struct PendingCall {
    bool done = false;
    ScriptBridge::Answer answer;
};

// Owns the heap copy of the shared pointer made in call, so the PendingCall stays alive until this
// runs, even after call has given up on timeout. An error leaves `value` null, so the answer is
// empty.
void onFinished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<PendingCall>> pending(
        static_cast<std::shared_ptr<PendingCall>*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    (*pending)->answer.reset(value);
    (*pending)->done = true;
}

// A 0 byte would end the string where the page gets it; the reader sees a
// replacement character instead and the rest of the text.
std::string withoutNulls(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '\0') {
            result += "\xEF\xBF\xBD";
        } else {
            result += c;
        }
    }
    return result;
}

gboolean onTimeout(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

ScriptBridge::ScriptBridge(WebKitWebView* view) : _view(view) {}

ScriptBridge::Answer ScriptBridge::call(const std::string& body, GVariant* arguments) const {
    auto pending = std::make_shared<PendingCall>();
    webkit_web_view_call_async_javascript_function(_view, body.c_str(), -1, arguments, nullptr,
                                                   nullptr, nullptr, onFinished,
                                                   new std::shared_ptr<PendingCall>(pending));
    PageWaitScope scope;
    bool timedOut = false;
    // The timer writes to `timedOut` in this stack frame, so it is removed below whenever the call
    // finishes first. If it fired, returning G_SOURCE_REMOVE has already removed it.
    const guint timer = g_timeout_add(ANSWER_TIMEOUT.count(), onTimeout, &timedOut);
    while (!pending->done && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!timedOut) {
        g_source_remove(timer);
    }
    return std::move(pending->answer);
}

void ScriptBridge::post(const std::string& body, GVariant* arguments) const {
    webkit_web_view_call_async_javascript_function(_view, body.c_str(), -1, arguments, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
}

GVariant* ScriptBridge::stringArguments(
    std::initializer_list<std::pair<const char*, std::string>> pairs) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    for (const auto& [name, value] : pairs) {
        const std::string text = withoutNulls(value);
        // Null bytes are replaced first because g_variant_new_string reads a NUL-terminated
        // string. Invalid UTF-8 is then replaced, since a GVariant string must be valid UTF-8.
        platform::glib::OwnedString valid(g_utf8_make_valid(text.data(), text.size()));
        g_variant_builder_add(&builder, "{sv}", name, g_variant_new_string(valid.get()));
    }
    return g_variant_builder_end(&builder);
}

}  // namespace windows::html
