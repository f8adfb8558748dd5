// .PLN fixtures built byte by byte, as a file holds them: one element record, and
// records joined into a file. Shared by the plan-file tests of every layer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "plan/plan_store.h"

namespace rw::test {

using Bytes = std::vector<uint8_t>;

// One element record laid out byte by byte, little-endian.
inline Bytes Record(uint8_t kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
                    std::string_view text = {}, int line_type = 0) {
  Bytes b(kRecordBytes, 0);
  b[0] = kind;
  const int fields[] = {x1, y1, x2, y2};
  for (int i = 0; i < 4; ++i) {
    b[1 + 2 * i] = static_cast<uint8_t>(fields[i] & 0xFF);
    b[2 + 2 * i] = static_cast<uint8_t>((fields[i] >> 8) & 0xFF);
  }
  b[9] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size() && i < 71; ++i) b[10 + i] = static_cast<uint8_t>(text[i]);
  b[81] = static_cast<uint8_t>(line_type);
  return b;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& b : parts) all.insert(all.end(), b.begin(), b.end());
  return all;
}

}  // namespace rw::test
