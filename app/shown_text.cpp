// Masking and quoting of outside text.
#include "app/shown_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace rw {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
size_t Utf8SequenceLength(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  // Reads the first byte unchecked, so s must not be empty; both callers loop only while text
  // remains.
  const uint8_t lead = byte(0);
  size_t n = 0;
  uint32_t min = 0;
  uint32_t code = 0;
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
  // characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, min = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, min = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 0xE9.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  return (code < min || code > 0x10FFFF || surrogate) ? 0 : n;
}

}  // namespace

std::string ShownName(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    const auto u = static_cast<uint8_t>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return shown;
}

std::string ShownUtf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t n = Utf8SequenceLength(text);
    out += n == 0 ? std::string("\xEF\xBF\xBD") : ShownName(text.substr(0, n));
    // A malformed sequence costs one byte at a time, so a valid character right after a bad byte
    // is still recognised.
    text.remove_prefix(std::max<size_t>(n, 1));
  }
  return out;
}

// Well-formed sequences of several bytes are copied as they are; only quotes, backslashes and
// control characters are escaped.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const size_t n = Utf8SequenceLength(text);
    if (n == 0) {
      out += "\\ufffd";
      text.remove_prefix(1);
      continue;
    }
    const char c = text[0];
    if (n > 1) {
      out.append(text.substr(0, n));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<uint8_t>(c)));
      out += buf;
    } else {
      out += c;
    }
    text.remove_prefix(n);
  }
  return out + "\"";
}

}  // namespace rw
