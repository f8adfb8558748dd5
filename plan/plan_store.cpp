// The plan store's operations and the byte layout of an element record.
#include "plan/plan_store.h"

#include <algorithm>

namespace rw {

namespace {

void PutInt16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetUint16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// A full store holds its 700th element at the next slot, where otherwise the end marker is.
bool StoreIsFull(const PlanStore& store) {
  return store.next_slot >= kMaxElements && store.records[kMaxElements].kind != kKindEndMarker;
}

}  // namespace

std::string_view ElementRecord::Text() const {
  return {text.data(), std::min<size_t>(text_length, kElementTextMax)};
}

EncodedRecord EncodeRecord(const ElementRecord& r) {
  EncodedRecord b{};
  b[0] = r.kind;
  PutInt16(&b[1], static_cast<uint16_t>(r.x1));
  PutInt16(&b[3], static_cast<uint16_t>(r.y1));
  PutInt16(&b[5], static_cast<uint16_t>(r.x2));
  PutInt16(&b[7], static_cast<uint16_t>(r.y2));
  b[9] = r.text_length;
  std::copy(r.text.begin(), r.text.end(), b.begin() + 10);
  PutInt16(&b[81], r.line_type);
  return b;
}

ElementRecord DecodeRecord(const uint8_t* b) {
  ElementRecord r;
  r.kind = b[0];
  r.x1 = static_cast<int16_t>(GetUint16(&b[1]));
  r.y1 = static_cast<int16_t>(GetUint16(&b[3]));
  r.x2 = static_cast<int16_t>(GetUint16(&b[5]));
  r.y2 = static_cast<int16_t>(GetUint16(&b[7]));
  r.text_length = b[9];
  std::copy(b + 10, b + 10 + kElementTextMax, r.text.begin());
  r.line_type = GetUint16(&b[81]);
  return r;
}

void ClearPlan(PlanStore& store, int scale_code) {
  store.records.fill(ElementRecord{});
  SetHeaderScaleCode(store, scale_code);
  store.records[1].kind = kKindEndMarker;
  store.next_slot = 1;
}

bool AppendElement(PlanStore& store, uint8_t kind, int x1, int y1, int x2, int y2,
                   std::string_view text, int line_type) {
  // The store's own invariant keeps next_slot in 1..700; a caller that broke it cannot
  // make this write outside the array.
  const int slot = std::clamp<int>(store.next_slot, 1, kMaxElements);
  ElementRecord& r = store.records[slot];
  r.kind = kind;
  r.x1 = static_cast<int16_t>(x1);
  r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2);
  r.y2 = static_cast<int16_t>(y2);
  r.text_length = 0;
  if (kind == kKindText) {
    const size_t n = std::min<size_t>(text.size(), kElementTextMax);
    std::copy_n(text.begin(), n, r.text.begin());
    r.text_length = static_cast<uint8_t>(n);
  }
  r.line_type = static_cast<uint16_t>(line_type);
  store.records[slot + 1].kind = kKindEndMarker;

  bool reached_limit = false;
  int next = slot + 1;
  if (next > kMaxElements) {
    next = kMaxElements;
    reached_limit = true;
  }
  store.next_slot = static_cast<int16_t>(next);
  if (kind != kKindEraseLine) store.plan_present = true;
  return reached_limit;
}

int LastElementIndex(const PlanStore& store) {
  if (StoreIsFull(store)) return kMaxElements;
  return std::clamp<int>(store.next_slot, 1, kMaxElements) - 1;
}

void RemoveLastElement(PlanStore& store) {
  if (StoreIsFull(store)) {
    store.next_slot = kMaxElements;
    store.records[kMaxElements].kind = kKindEndMarker;
    return;
  }
  int next = std::clamp<int>(store.next_slot, 1, kMaxElements);
  if (next > 1) --next;
  store.next_slot = static_cast<int16_t>(next);
  store.records[next].kind = kKindEndMarker;
}

int HeaderScaleCode(const PlanStore& store) {
  return SaneScaleCode(store.records[0].kind - kKindHeaderBase);
}

void SetHeaderScaleCode(PlanStore& store, int scale_code) {
  store.records[0].kind = static_cast<uint8_t>(SaneScaleCode(scale_code) + kKindHeaderBase);
}

}  // namespace rw
