// Character rules the whole program shares: the upper case of a key code, and names and
// their endings compared without regard to case, as the original machine compared them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace rw {

// Only a to z change; other codes, scan codes among them, stay as they are.
constexpr uint8_t UpperCase(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - ('a' - 'A')) : c;
}

constexpr bool SameCharAnyCase(char x, char y) {
  return UpperCase(static_cast<uint8_t>(x)) == UpperCase(static_cast<uint8_t>(y));
}

constexpr bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameCharAnyCase);
}

// A name that is the ending alone has it too; callers that want a name before it say so.
constexpr bool HasEndingAnyCase(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         SameNameAnyCase(name.substr(name.size() - ending.size()), ending);
}

}  // namespace rw
