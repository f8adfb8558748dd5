// Element records built field by field for tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan_store.h"

namespace rw::test {

inline ElementRecord MakeRecord(uint8_t kind, int x1, int y1, int x2, int y2, int line_type = 0,
                                std::string_view text = {}) {
  ElementRecord r{};
  r.kind = kind;
  r.x1 = static_cast<int16_t>(x1);
  r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2);
  r.y2 = static_cast<int16_t>(y2);
  r.line_type = static_cast<uint16_t>(line_type);
  r.text_length = static_cast<uint8_t>(std::min(text.size(), r.text.size()));
  std::copy_n(text.begin(), r.text_length, r.text.begin());
  return r;
}

// The bytes of a plan file that holds these records, in order.
inline std::string PlanFileBytes(std::span<const ElementRecord> records) {
  std::string bytes;
  for (const ElementRecord& r : records) {
    const EncodedRecord e = EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(e.data()), e.size());
  }
  return bytes;
}
inline std::string PlanFileBytes(std::initializer_list<ElementRecord> records) {
  return PlanFileBytes(std::span<const ElementRecord>(records.begin(), records.size()));
}

// The bytes of a whole plan: the header for the scale code, the elements, the end marker.
inline std::string PlanFileBytes(int scale_code, const std::vector<ElementRecord>& elements) {
  std::vector<ElementRecord> records;
  records.push_back(MakeRecord(static_cast<uint8_t>(kKindHeaderBase + scale_code), 0, 0, 0, 0));
  records.insert(records.end(), elements.begin(), elements.end());
  records.push_back(MakeRecord(kKindEndMarker, 0, 0, 0, 0));
  return PlanFileBytes(std::span<const ElementRecord>(records));
}

}  // namespace rw::test
