/*
 * Implements HtmlDocument by running small script bodies in the page through the ScriptBridge. The
 * element id, attribute name and value travel as named string arguments instead of being spliced
 * into the script text. Each method reads the bridge's answer, and a missing answer or one of the
 * wrong type counts as false or nothing.
 */
#include "windows/html/HtmlDocumentImpl.h"

#include <webkit2/webkit2.h>

namespace windows::html {

HtmlDocumentImpl::HtmlDocumentImpl(WebKitWebView* view, const ScriptBridge& bridge)
    : _view(view), _bridge(bridge) {}

std::string HtmlDocumentImpl::address() const {
    // The browser may report no address, for example before any load, and the empty string stands
    // for that.
    const char* uri = webkit_web_view_get_uri(_view);
    return uri != nullptr ? uri : "";
}

bool HtmlDocumentImpl::hasElement(const std::string& elementId) {
    return answersTrue("return document.getElementById(id) !== null;", elementId, "", "");
}

std::optional<std::string> HtmlDocumentImpl::getAttribute(const std::string& elementId,
                                                          const std::string& name) {
    const ScriptBridge::Answer answer =
        _bridge.call("var e = document.getElementById(id); return e ? e.getAttribute(name) : null;",
                     ScriptBridge::stringArguments({{"id", elementId}, {"name", name}}));
    // getAttribute answers null for a missing element or attribute, which is not a string, so both
    // cases end as nullopt, as does no answer at all.
    if (!answer || !jsc_value_is_string(answer.get())) {
        return std::nullopt;
    }
    // The copy into std::string is made before OwnedString frees the text that jsc_value_to_string
    // allocated.
    platform::glib::OwnedString text(jsc_value_to_string(answer.get()));
    return std::string(text.get());
}

bool HtmlDocumentImpl::setAttribute(const std::string& elementId, const std::string& name,
                                    const std::string& value) {
    return answersTrue(
        "var e = document.getElementById(id); if (!e) return false;"
        " e.setAttribute(name, value); return true;",
        elementId, name, value);
}

bool HtmlDocumentImpl::removeAttribute(const std::string& elementId, const std::string& name) {
    return answersTrue(
        "var e = document.getElementById(id); if (!e) return false;"
        " e.removeAttribute(name); return true;",
        elementId, name, "");
}

bool HtmlDocumentImpl::answersTrue(const char* body, const std::string& elementId,
                                   const std::string& name, const std::string& value) {
    // All three arguments are always passed, with empty strings where a body does not use them, so
    // one helper serves every body.
    const ScriptBridge::Answer answer = _bridge.call(
        body, ScriptBridge::stringArguments({{"id", elementId}, {"name", name}, {"value", value}}));
    // Only a boolean true counts: no answer, or an answer of any other type, gives false.
    return answer && jsc_value_is_boolean(answer.get()) && jsc_value_to_boolean(answer.get());
}

}  // namespace windows::html
