#pragma once

#include "windows/html/HtmlDocument.h"
#include "windows/html/ScriptBridge.h"

namespace windows::html {

/// HtmlDocument over the page of one browser. The browser and the bridge
/// are borrowed.
class HtmlDocumentImpl : public HtmlDocument {
public:
    HtmlDocumentImpl(WebKitWebView* view, const ScriptBridge& bridge);

    std::string address() const override;
    bool hasElement(const std::string& elementId) override;
    std::optional<std::string> getAttribute(const std::string& elementId,
                                            const std::string& name) override;
    bool setAttribute(const std::string& elementId, const std::string& name,
                      const std::string& value) override;
    bool removeAttribute(const std::string& elementId, const std::string& name) override;

private:
    /// Runs `body` (which sees `id`, `name` and `value`) and returns whether
    /// it answered true.
    bool answersTrue(const char* body, const std::string& elementId, const std::string& name,
                     const std::string& value);

    WebKitWebView* _view;  // borrowed
    const ScriptBridge& _bridge;
};

}  // namespace windows::html
