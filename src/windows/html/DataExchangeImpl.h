#pragma once

#include <jsc/jsc.h>

#include <string>
#include <vector>

#include "windows/html/DataExchange.h"

namespace windows::html {

/// Collects one run of a dialog's data exchange routine, so that the whole
/// routine costs one round trip to the page: `operations` is what the page
/// script (`EXCHANGE_SCRIPT`) reads, `apply` copies its answer into the
/// members. The members are borrowed and must outlive the exchange.
class DataExchangeImpl : public DataExchange {
public:
    /// The function body that runs the bindings in the page; its arguments
    /// are `direction` ("into" or "from") and `operations`.
    static const char* const EXCHANGE_SCRIPT;

    explicit DataExchangeImpl(ExchangeDirection direction);

    ExchangeDirection direction() const override;
    void innerText(const std::string& elementId, std::string& member) override;
    void innerHtml(const std::string& elementId, std::string& member) override;
    void value(const std::string& elementId, std::string& member) override;
    void checked(const std::string& elementId, bool& member) override;
    void radioIndex(const std::string& groupName, int& member) override;
    void select(const std::string& elementId, int& index, std::string& value) override;

    /// The direction as the page script names it.
    const char* directionName() const;

    /// The bindings as a JSON array, one object per binding.
    std::string operations() const;

    /// Copies the page's answer (one entry per binding, null for an element
    /// the page lacks) into the members: all of them from the page, only the
    /// select value into it. An answer of another shape changes nothing.
    void apply(JSCValue* answer);

private:
    enum class Kind { Text, Html, Value, Checked, Radio, Select };
    struct Binding {
        Kind kind;
        std::string id;
        std::string* text;  // borrowed; Text, Html, Value, and the select's value
        bool* flag;         // borrowed; Checked
        int* number;        // borrowed; Radio, and the select's index
    };

    void applyOne(const Binding& binding, JSCValue* entry);

    ExchangeDirection _direction;
    std::vector<Binding> _bindings;
};

}  // namespace windows::html
