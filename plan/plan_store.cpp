// The plan store's operations, the byte layout of an element record and a plan decoded
// from a file's bytes.
#include "plan/plan_store.h"

#include <algorithm>
#include <cstddef>

#include "platform/graphics/clamp.h"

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

// Records that came from a file, made safe to use: a header scale code outside 1 to 39
// counts as 1, a text length above 71 as 71. Only the header's kind means anything, so
// the rest of it is dropped rather than carried into the next save.
void MakeLoadedRecordsSafe(PlanStore& store, int last) {
  const int scale_code = SaneScaleCode(store.records[0].kind - kKindHeaderBase);
  store.records[0] = ElementRecord{};
  SetHeaderScaleCode(store, scale_code);
  for (int i = 1; i <= last; ++i) {
    ElementRecord& r = store.records[i];
    r.text_length = std::min<uint8_t>(r.text_length, kElementTextMax);
  }
}

// The slot the next element goes in. The store's own invariant keeps next_slot in 1..700;
// a caller that broke it cannot make a write outside the array.
int NextSlot(const PlanStore& store) { return std::clamp<int>(store.next_slot, 1, kMaxElements); }

// Closes the list after the slot just filled: the end marker, the next slot (held at 700)
// and the plan-present flag. True when this reached the 700-element limit.
bool CloseListAfter(PlanStore& store, int slot) {
  store.records[slot + 1].kind = kKindEndMarker;
  bool reached_limit = false;
  int next = slot + 1;
  if (next > kMaxElements) {
    next = kMaxElements;
    reached_limit = true;
  }
  store.next_slot = static_cast<int16_t>(next);
  if (store.records[slot].kind != kKindEraseLine) store.plan_present = true;
  return reached_limit;
}

// Takes the record in `slot` out of the elements 1 to `last`: the records after it, the
// end marker included, move one place down whole.
void TakeOut(PlanStore& store, int slot, int last) {
  for (int i = slot; i <= last; ++i) store.records[i] = store.records[i + 1];
  store.next_slot = static_cast<int16_t>(std::max(last, 1));
}

// Puts a record back into `slot`, the records from there on, the end marker included,
// moving one place up whole; the next slot follows as an append would move it.
void PutIn(PlanStore& store, int slot, const ElementRecord& r) {
  const int last = std::min(LastElementIndex(store), kMaxElements - 1);
  for (int i = last + 1; i >= slot; --i) store.records[i + 1] = store.records[i];
  store.records[slot] = r;
  store.next_slot = static_cast<int16_t>(std::min(last + 2, kMaxElements));
}

// Lists a change to the element in `slot` for undo, the plan holding `elements` after it;
// what undo took can no longer be redone.
void ListChange(PlanStore& store, PlanStep::Kind kind, int slot, const ElementRecord& after,
                int elements) {
  store.undone.clear();
  store.changes.push_back({.kind = kind,
                           .slot = static_cast<int16_t>(slot),
                           .before = store.records[slot],
                           .after = after,
                           .elements = static_cast<int16_t>(elements)});
}

}  // namespace

std::string_view ElementRecord::Text() const {
  return {text.data(), std::min<size_t>(text_length, kElementTextMax)};
}

void SetRecordText(ElementRecord& r, std::string_view text) {
  const size_t n = std::min<size_t>(text.size(), kElementTextMax);
  std::copy_n(text.begin(), n, r.text.begin());
  r.text_length = static_cast<uint8_t>(n);
}

ElementRecord MovedBy(const ElementRecord& r, int dx, int dy) {
  const auto by = [](int16_t v, int d) { return ClampTo<int16_t>(v + d); };
  ElementRecord m = r;
  m.x1 = by(r.x1, dx);
  m.y1 = by(r.y1, dy);
  // An oval keeps its radii; a circle record its radius.
  if (r.kind != kKindOval && r.kind != kKindCircle) {
    m.x2 = by(r.x2, dx);
    m.y2 = by(r.y2, dy);
  }
  return m;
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
  ForgetHistory(store);
}

bool AppendElement(PlanStore& store, uint8_t kind, int x1, int y1, int x2, int y2,
                   std::string_view text, int line_type) {
  store.undone.clear();
  // At a full store the new element takes the place of the one in slot 700, which a
  // change may name, and the count of elements no longer tells what came last.
  if (StoreIsFull(store)) store.changes.clear();
  const int slot = NextSlot(store);
  ElementRecord& r = store.records[slot];
  r.kind = kind;
  r.x1 = static_cast<int16_t>(x1);
  r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2);
  r.y2 = static_cast<int16_t>(y2);
  r.text_length = 0;
  if (kind == kKindText) SetRecordText(r, text);
  r.line_type = static_cast<uint16_t>(line_type);
  return CloseListAfter(store, slot);
}

void PutBackElement(PlanStore& store, const ElementRecord& r) {
  const int slot = NextSlot(store);
  store.records[slot] = r;
  CloseListAfter(store, slot);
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

void ChangeElement(PlanStore& store, int slot, const ElementRecord& after) {
  const int last = LastElementIndex(store);
  if (slot < 1 || slot > last) return;
  ListChange(store, PlanStep::Kind::Changed, slot, after, last);
  store.records[slot] = after;
}

void DeleteElement(PlanStore& store, int slot) {
  const int last = LastElementIndex(store);
  if (slot < 1 || slot > last) return;
  ListChange(store, PlanStep::Kind::Deleted, slot, {}, last - 1);
  TakeOut(store, slot, last);
}

void ForgetHistory(PlanStore& store) {
  store.changes.clear();
  store.undone.clear();
}

const PlanStep* ChangeToUndo(const PlanStore& store) {
  if (store.changes.empty() || store.changes.back().elements != LastElementIndex(store)) {
    return nullptr;
  }
  return &store.changes.back();
}

bool UndoChange(PlanStore& store) {
  const PlanStep* step = ChangeToUndo(store);
  if (step == nullptr) return false;
  if (step->kind == PlanStep::Kind::Deleted) {
    PutIn(store, step->slot, step->before);
  } else {
    store.records[step->slot] = step->before;
  }
  store.undone.push_back(*step);
  store.changes.pop_back();
  return true;
}

void RedoChange(PlanStore& store, const PlanStep& step) {
  const int last = LastElementIndex(store);
  if (step.slot < 1 || step.slot > last) return;
  if (step.kind == PlanStep::Kind::Deleted) {
    TakeOut(store, step.slot, last);
  } else {
    store.records[step.slot] = step.after;
  }
  store.changes.push_back(step);
}

int HeaderScaleCode(const PlanStore& store) {
  return SaneScaleCode(store.records[0].kind - kKindHeaderBase);
}

void SetHeaderScaleCode(PlanStore& store, int scale_code) {
  store.records[0].kind = static_cast<uint8_t>(SaneScaleCode(scale_code) + kKindHeaderBase);
}

bool PassesHeaderTest(std::span<const uint8_t> first_bytes) {
  if (first_bytes.size() < static_cast<size_t>(kHeaderTestBytes)) return false;
  const uint8_t kind = first_bytes[0];
  return kind >= 1 && kind <= kMaxHeaderKind &&
         std::all_of(first_bytes.begin() + 1, first_bytes.begin() + kHeaderTestBytes,
                     [](uint8_t b) { return b == 0; });
}

PlanDecodeStatus DecodePlan(std::span<const uint8_t> bytes, PlanStore& store) {
  const size_t whole = bytes.size() / kRecordBytes;
  // No file this program writes is longer than the store; taking part of one would pass
  // off a cut plan as the whole, so it is refused.
  if (whole > static_cast<size_t>(kStoreSlots)) return PlanDecodeStatus::TooLong;
  if (whole == 0) return PlanDecodeStatus::NoWholeRecord;
  // Less than a record at the end is a tail that some copy added after the end marker:
  // the header test says whether the rest is a plan.
  const bool tail = bytes.size() % kRecordBytes != 0;
  if (tail && !PassesHeaderTest(bytes)) return PlanDecodeStatus::FailsHeaderTest;

  const int count = static_cast<int>(whole);
  for (int i = 0; i < count; ++i) {
    store.records[i] = DecodeRecord(bytes.data() + static_cast<size_t>(i) * kRecordBytes);
  }
  // The last slot is there for an end marker; one there ends every walk.
  const int end = std::min(count, kStoreSlots - 1);
  store.records[end].kind = kKindEndMarker;
  MakeLoadedRecordsSafe(store, end);
  ForgetHistory(store);
  return PlanDecodeStatus::Ok;
}

}  // namespace rw
