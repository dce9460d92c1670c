#pragma once

#include <string>

namespace windows::html {

/// Which way a data exchange copies.
enum class ExchangeDirection {
    IntoPage,  ///< members to elements
    FromPage,  ///< elements to members
};

/// What a dialog's data exchange routine calls, once per binding. Each call
/// copies in the exchange's direction; an element (or radio group) the
/// current page does not have is skipped without error and its member stays
/// as it was. Text goes into the page as text, never as markup: only
/// `innerHtml` is parsed, so it must never carry text that came from a mail.
/// Byte strings are UTF-8; bytes that are not become U+FFFD in the page.
class DataExchange {
public:
    virtual ~DataExchange();

    virtual ExchangeDirection direction() const = 0;

    /// The text content of any element.
    virtual void innerText(const std::string& elementId, std::string& member) = 0;

    /// The markup inside any element; only for text the program made itself.
    virtual void innerHtml(const std::string& elementId, std::string& member) = 0;

    /// The value of a text input or text area.
    virtual void value(const std::string& elementId, std::string& member) = 0;

    /// The checked state of a checkbox.
    virtual void checked(const std::string& elementId, bool& member) = 0;

    /// The index, from 0 in page order, of the checked radio among the radios
    /// named `groupName`; -1 when none is checked. Into the page, an index
    /// outside the group unchecks them all.
    virtual void radioIndex(const std::string& groupName, int& member) = 0;

    /// The selected index of a select element (-1 when none) and the value of
    /// the selected option (empty when none). Into the page only the index
    /// counts; the value is read back from the option it selected.
    virtual void select(const std::string& elementId, int& index, std::string& value) = 0;
};

}  // namespace windows::html
