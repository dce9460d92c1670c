/*
 * Gathers a dialog's bindings into one JSON list, runs them all in the page with one script, and
 * copies the per-binding answers back. The binding calls only record a kind, an id and pointers to
 * the members. operations() serialises them in order. EXCHANGE_SCRIPT returns an array whose entry
 * i answers binding i, and apply() walks both in step.
 */
#include "windows/html/DataExchangeImpl.h"

#include <cstdio>

#include "platform/glib/GLibHolders.h"

namespace windows::html {

// Each entry is null when the element or radio group is missing or has the wrong tag. Into the
// page, an entry is true, the radio index, or the select pair. From the page, it is the read
// value.
const char* const DataExchangeImpl::EXCHANGE_SCRIPT = R"JS(
var list = JSON.parse(operations), into = direction === 'into', out = [];
for (var i = 0; i < list.length; i++) {
  var o = list[i], r = null;
  if (o.k === 'radio') {
    var radios = Array.prototype.filter.call(document.getElementsByName(o.id),
                                             function (e) { return e.type === 'radio'; });
    if (radios.length) {
      if (into) radios.forEach(function (e, j) { e.checked = j === o.n; });
      r = radios.findIndex(function (e) { return e.checked; });
    }
  } else {
    var e = document.getElementById(o.id);
    if (e) {
      var t = e.tagName;
      // Into the page nothing is read back but the select's value: reading
      // a large text back would cost a layout and a copy for nothing.
      if (o.k === 'text') { if (into) { e.innerText = o.s; r = true; } else r = e.innerText; }
      else if (o.k === 'html') { if (into) { e.innerHTML = o.s; r = true; } else r = e.innerHTML; }
      else if (o.k === 'value' && (t === 'INPUT' || t === 'TEXTAREA' || t === 'SELECT')) {
        if (into) { e.value = o.s; r = true; } else r = String(e.value);
      } else if (o.k === 'checked' && t === 'INPUT' && (e.type === 'checkbox' || e.type === 'radio')) {
        if (into) { e.checked = o.b; r = true; } else r = e.checked;
      } else if (o.k === 'select' && t === 'SELECT') {
        if (into) e.selectedIndex = o.n;
        var n = e.selectedIndex;
        r = [n, n >= 0 ? e.options[n].value : ''];
      }
    }
  }
  out.push(r);
}
return out;
)JS";

namespace {

// `text` must be UTF-8 already or be made so afterwards; bytes from 0x80 up
// pass unchanged.
void appendJsonString(std::string& json, const std::string& text) {
    // Only the quote, the backslash and bytes below 0x20 need escaping inside a JSON string; every
    // other byte is copied as it is.
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

std::string stringOf(JSCValue* value) {
    // A failed conversion gives an empty string rather than a null.
    platform::glib::OwnedString text(jsc_value_to_string(value));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

DataExchangeImpl::DataExchangeImpl(ExchangeDirection direction) : _direction(direction) {}

ExchangeDirection DataExchangeImpl::direction() const { return _direction; }

void DataExchangeImpl::innerText(const std::string& elementId, std::string& member) {
    // Only the member's address is kept; the member is read when operations() runs and written
    // when apply() runs.
    _bindings.push_back({Kind::Text, elementId, &member, nullptr, nullptr});
}

void DataExchangeImpl::innerHtml(const std::string& elementId, std::string& member) {
    _bindings.push_back({Kind::Html, elementId, &member, nullptr, nullptr});
}

void DataExchangeImpl::value(const std::string& elementId, std::string& member) {
    _bindings.push_back({Kind::Value, elementId, &member, nullptr, nullptr});
}

void DataExchangeImpl::checked(const std::string& elementId, bool& member) {
    _bindings.push_back({Kind::Checked, elementId, nullptr, &member, nullptr});
}

void DataExchangeImpl::radioIndex(const std::string& groupName, int& member) {
    _bindings.push_back({Kind::Radio, groupName, nullptr, nullptr, &member});
}

void DataExchangeImpl::select(const std::string& elementId, int& index, std::string& value) {
    // A select binding uses both the text and the number slot, so operations() sends only its
    // index.
    _bindings.push_back({Kind::Select, elementId, &value, nullptr, &index});
}

const char* DataExchangeImpl::directionName() const {
    return _direction == ExchangeDirection::IntoPage ? "into" : "from";
}

std::string DataExchangeImpl::operations() const {
    // The order of these names must match the Kind enum, because the enum value is used as the
    // index.
    static const char* const kindNames[] = {"text", "html", "value", "checked", "radio", "select"};
    std::string json = "[";
    for (const Binding& binding : _bindings) {
        // The buffer holds just "[" until the first object is added, so a comma goes before every
        // object but the first.
        if (json.size() > 1) {
            json += ',';
        }
        json += "{\"k\":\"";
        json += kindNames[static_cast<int>(binding.kind)];
        json += "\",\"id\":";
        appendJsonString(json, binding.id);
        if (binding.kind == Kind::Checked) {
            json += *binding.flag ? ",\"b\":true" : ",\"b\":false";
        } else if (binding.number != nullptr) {
            json += ",\"n\":" + std::to_string(*binding.number);
        } else {
            json += ",\"s\":";
            appendJsonString(json, *binding.text);
        }
        json += '}';
    }
    return json + "]";
}

void DataExchangeImpl::apply(JSCValue* answer) {
    // A failed script or an answer that is not an array leaves every member unchanged.
    if (answer == nullptr || !jsc_value_is_array(answer)) {
        return;
    }
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        platform::glib::Object<JSCValue> entry(
            jsc_value_object_get_property_at_index(answer, static_cast<guint>(i)));
        // A null or undefined entry means the page lacks that element, so the member keeps its
        // value.
        if (entry && !jsc_value_is_null(entry.get()) && !jsc_value_is_undefined(entry.get())) {
            applyOne(_bindings[i], entry.get());
        }
    }
}

void DataExchangeImpl::applyOne(const Binding& binding, JSCValue* entry) {
    // A select is copied back in both directions, because setting the index into the page also
    // picks the option whose value is returned.
    if (binding.kind == Kind::Select) {
        platform::glib::Object<JSCValue> index(jsc_value_object_get_property_at_index(entry, 0));
        platform::glib::Object<JSCValue> value(jsc_value_object_get_property_at_index(entry, 1));
        // The pair is taken only when index 0 holds a number; otherwise both members stay as they
        // were.
        if (index && value && jsc_value_is_number(index.get())) {
            *binding.number = jsc_value_to_int32(index.get());
            *binding.text = stringOf(value.get());
        }
        return;
    }
    // In the IntoPage direction every other entry is only an acknowledgement, and nothing is
    // copied.
    if (_direction == ExchangeDirection::IntoPage) {
        return;
    }
    switch (binding.kind) {
        case Kind::Checked:
            *binding.flag = jsc_value_to_boolean(entry);
            break;
        case Kind::Radio:
            *binding.number = jsc_value_to_int32(entry);
            break;
        default:
            *binding.text = stringOf(entry);
            break;
    }
}

}  // namespace windows::html
