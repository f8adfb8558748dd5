// The plan store: the one plan being edited, a fixed array of 702 element records with
// the header element in slot 0, the elements in the order they were made, and an end
// marker closing the list. The record layout is also the plan file's layout, so records
// are encoded byte by byte, little-endian, and a plan is decoded from a file's bytes
// here; reaching the disk is left to plan_file. The store never draws; callers do.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rw {

// Element kinds.
inline constexpr uint8_t kKindLine = 0;
inline constexpr uint8_t kKindEraseLine = 1;
inline constexpr uint8_t kKindText = 2;
inline constexpr uint8_t kKindRectangle = 3;
inline constexpr uint8_t kKindCircle = 4;
inline constexpr uint8_t kKindOval = 5;
inline constexpr uint8_t kKindAreaDeletion = 6;
inline constexpr uint8_t kKindFraming = 7;
inline constexpr uint8_t kKindDimension = 8;
inline constexpr uint8_t kKindEndMarker = 9;
inline constexpr uint8_t kKindHeaderBase = 10;  // header kind = scale code + 10
inline constexpr uint8_t kKindFigureBase = 50;  // figure kind = 50 + 5 * index + rotation

inline constexpr int kElementTextMax = 71;
inline constexpr int kRecordBytes = 83;
inline constexpr int kStoreSlots = 702;
inline constexpr int kMaxElements = 700;

struct ElementRecord {
  uint8_t kind = 0;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t text_length = 0;
  std::array<char, kElementTextMax> text{};
  uint16_t line_type = 0;

  // The text as stored; a length byte above 71 counts as 71.
  std::string_view Text() const;
  friend bool operator==(const ElementRecord&, const ElementRecord&) = default;
};

// Writes a text into a record, cut to its first 71 characters; the bytes behind it are
// left as they were.
void SetRecordText(ElementRecord& r, std::string_view text);
// The record moved by (dx, dy): every point it stands on, not an oval's radii.
ElementRecord MovedBy(const ElementRecord& r, int dx, int dy);

using EncodedRecord = std::array<uint8_t, kRecordBytes>;
static_assert(sizeof(EncodedRecord) == 83, "an element record is 83 bytes on disk");

EncodedRecord EncodeRecord(const ElementRecord& r);
ElementRecord DecodeRecord(const uint8_t* bytes);

// One step of the plan's history, for undo and redo: an element made, which undo takes
// off the end; or a change to an element already made, in its own slot: another record
// in place of the old one (moved, turned, retyped, another line type) or the element
// taken out, the records after it moving down a place.
struct PlanStep {
  enum class Kind : uint8_t { Made, Changed, Deleted };
  Kind kind = Kind::Made;
  int16_t slot = 0;
  ElementRecord before{};  // Changed and Deleted: the record as it was
  ElementRecord after{};   // Made: the element; Changed: the record put in its place
  // The elements the plan held once the step was done. A change is the last thing done
  // while the plan holds that many: an element made after it must be undone first.
  int16_t elements = 0;
  friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

struct PlanStore {
  std::array<ElementRecord, kStoreSlots> records{};
  int16_t next_slot = 1;
  int16_t end_marker_index = 1;
  bool plan_present = false;
  // The changes to elements already made, the last at the back; elements made are not
  // listed, undo takes them off the end. Another plan or a cleared one empties it.
  std::vector<PlanStep> changes;
  // What undo took, whole, the step taken last at the back: what redo can do again. A
  // new element, a change, another plan or a cleared one empties it.
  std::vector<PlanStep> undone;
};

// Empties the store for a new plan: header for the given scale code, end marker in slot 1.
void ClearPlan(PlanStore& store, int scale_code);

// Appends an element at the next slot with the given line type. Returns true when this
// append reached the 700-element limit (the caller shows the limit messages for a line).
bool AppendElement(PlanStore& store, uint8_t kind, int x1, int y1, int x2, int y2,
                   std::string_view text, int line_type);

// Puts a whole record back at the next slot, as AppendElement places a new one, and
// leaves the other undone steps as they are: redo.
void PutBackElement(PlanStore& store, const ElementRecord& r);

// The slot of the element made last: next slot - 1, or slot 700 itself when the store is
// full; 0 (the header) for an empty plan.
int LastElementIndex(const PlanStore& store);
// Takes the last element off the store (undo has erased it from the screen already). At a
// full store that is the element in slot 700, which becomes the end marker.
void RemoveLastElement(PlanStore& store);

// Puts `after` in place of the element in `slot` (1 up to the last element) and lists the
// change for undo.
void ChangeElement(PlanStore& store, int slot, const ElementRecord& after);
// Takes the element in `slot` out, every record after it, the end marker included,
// moving one place down whole, as the review does; lists the deletion for undo.
void DeleteElement(PlanStore& store, int slot);
// Forgets every change and everything undone: the plan was changed in a way that the
// history cannot take back (a deletion in the review).
void ForgetHistory(PlanStore& store);
// The change undo takes back now: the last one listed while no element made after it is
// still there; null otherwise, and undo takes the last element.
const PlanStep* ChangeToUndo(const PlanStore& store);
// Takes back the change ChangeToUndo names and keeps it for redo; false when there is none.
bool UndoChange(PlanStore& store);
// Makes a change that undo took back once more and lists it for undo again.
void RedoChange(PlanStore& store, const PlanStep& step);

inline constexpr int kMinScaleCode = 1;
inline constexpr int kMaxScaleCode = 39;
// A scale code read from outside (a plan file's header) that is not 1 to 39 counts as 1,
// so nothing that divides or multiplies by it can go wild.
inline constexpr int SaneScaleCode(int scale_code) {
  return (scale_code < kMinScaleCode || scale_code > kMaxScaleCode) ? kMinScaleCode : scale_code;
}

// The plan's scale code, which lives in the header element alone (header kind - 10), and
// writing it there; a code out of range counts as 1 either way.
int HeaderScaleCode(const PlanStore& store);
void SetHeaderScaleCode(PlanStore& store, int scale_code);

// The header test looks at the header's kind and its four coordinates, and takes any
// kind from 1 up to the highest a scale code makes.
inline constexpr int kHeaderTestBytes = 9;
inline constexpr int kMaxHeaderKind = kKindHeaderBase + kMaxScaleCode;
static_assert(kMaxHeaderKind == 49, "the header test takes the kinds 1 to 49");
// The header test on a file's first bytes: the kind 1 to 49 and the coordinates zero.
// Fewer than kHeaderTestBytes bytes fail it.
bool PassesHeaderTest(std::span<const uint8_t> first_bytes);

enum class PlanDecodeStatus {
  Ok,               // the store holds the plan
  NoWholeRecord,    // shorter than one record
  FailsHeaderTest,  // not whole records, and the first bytes fail the header test
  TooLong,          // more whole records than the store holds
};

// Decodes a plan file's bytes into `store`, which is touched only on Ok. Every whole
// record is taken; less than a record left at the end is allowed only when the header
// test passes. An end marker follows the last record (at slot 701 for a file that fills
// the store), the header becomes its kind alone with the scale code one of 1 to 39, and
// no text length is above 71. Slots after the end marker keep what they held.
PlanDecodeStatus DecodePlan(std::span<const uint8_t> bytes, PlanStore& store);

// Figure kind for an index 0 to 20 and a rotation 1 to 4, and its decoding.
inline constexpr uint8_t FigureKind(int index, int rotation) {
  return static_cast<uint8_t>(kKindFigureBase + 5 * index + rotation);
}
inline constexpr int FigureIndex(uint8_t kind) { return (kind - kKindFigureBase) / 5; }
inline constexpr int FigureRotation(uint8_t kind) { return (kind - kKindFigureBase) % 5; }

}  // namespace rw
