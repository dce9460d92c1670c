#pragma once

#include <string>
#include <string_view>

namespace windows::com::message {

/// The readable text of an HTML document (UTF-8 in, UTF-8 out), as libxml2's
/// forgiving HTML parser reads it: entities decoded, script, style and head
/// content left out, runs of white space folded to one space, and a line
/// break at every block element and <br>.
std::string htmlToText(std::string_view html);

}  // namespace windows::com::message
