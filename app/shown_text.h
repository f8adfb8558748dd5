// Outside text (file names from the command line, texts from a plan file) as it may be
// written to a terminal or into JSON: a name must not be able to move the terminal's
// cursor or break the JSON a script reads.
#pragma once

#include <string>
#include <string_view>

namespace rw {

// The text with its control characters shown as '?'.
std::string ShownName(std::string_view text);
// The text as well-formed UTF-8 with its control characters shown as '?', for a name
// inside a file (a PDF's or SVG's title); bytes that are not UTF-8 become U+FFFD.
std::string ShownUtf8(std::string_view text);
// The text as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace rw
