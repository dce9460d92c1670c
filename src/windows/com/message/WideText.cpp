/*
 * Converts between UTF-8 and wide strings with GLib, one code point per wchar_t, putting U+FFFD
 * wherever text cannot be carried over.
 */
#include "windows/com/message/WideText.h"

#include <glib.h>

namespace windows::com::message {

namespace {

constexpr gunichar REPLACEMENT_CHARACTER = 0xFFFD;

}  // namespace

std::wstring wideFromUtf8(std::string_view utf8) {
    gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
    std::wstring wide;
    wide.reserve(utf8.size());
    for (const gchar* position = valid; *position != '\0'; position = g_utf8_next_char(position)) {
        wide.push_back(static_cast<wchar_t>(g_utf8_get_char(position)));
    }
    g_free(valid);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (const wchar_t character : wide) {
        gunichar value = static_cast<gunichar>(character);
        // g_unichar_validate rejects surrogates and values above 0x10FFFF; zero is replaced too,
        // so the UTF-8 result never holds a NUL byte.
        if (!g_unichar_validate(value) || value == 0) {
            value = REPLACEMENT_CHARACTER;
        }
        gchar encoded[6];
        utf8.append(encoded, static_cast<std::size_t>(g_unichar_to_utf8(value, encoded)));
    }
    return utf8;
}

}  // namespace windows::com::message
