#pragma once

#include <optional>
#include <string>

namespace windows::html {

/// The page a dialog shows now, reached by element id. Each call asks the
/// page and waits for its answer; a page that does not answer within a few
/// seconds counts as a page without the element.
class HtmlDocument {
public:
    virtual ~HtmlDocument();

    /// The page's address, as "res://zoduzidudodirave.exe/202".
    virtual std::string address() const = 0;

    /// True when the page has an element with this id.
    virtual bool hasElement(const std::string& elementId) = 0;

    /// The attribute's value; nothing when the element or the attribute is missing.
    virtual std::optional<std::string> getAttribute(const std::string& elementId,
                                                    const std::string& name) = 0;

    /// Sets the attribute (an empty value for a flag such as "disabled");
    /// false when the page has no such element.
    virtual bool setAttribute(const std::string& elementId, const std::string& name,
                              const std::string& value) = 0;

    /// Removes the attribute ("disabled" to enable again); false when the
    /// page has no such element.
    virtual bool removeAttribute(const std::string& elementId, const std::string& name) = 0;
};

}  // namespace windows::html
