// The plan store: clearing, appending up to and past the 700-element limit, removing,
// the plan-present flag, figure kinds, the record's byte layout and a plan decoded from
// a file's bytes.
#include "plan/plan_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/plan/plan_bytes.h"

namespace rw {
namespace {

// A slot and next_slot are dirtied first, so the test shows that ClearPlan resets old elements as
// well as the header: slot 5 has to equal a default ElementRecord again. The header's kind carries
// the scale code on top of kKindHeaderBase, so scale 3 is stored as kind 13 and HeaderScaleCode
// gets the 3 back from it.
TEST(PlanStore, ClearWritesHeaderAndEndMarker) {
  PlanStore s;
  s.records[5].kind = 3;
  s.records[5].x1 = 77;
  s.next_slot = 9;
  ClearPlan(s, 3);
  EXPECT_EQ(s.records[0].kind, 13);
  EXPECT_EQ(s.records[0].x1, 0);
  EXPECT_EQ(s.records[1].kind, kKindEndMarker);
  EXPECT_EQ(s.records[5], ElementRecord{});
  EXPECT_EQ(s.next_slot, 1);
  EXPECT_EQ(HeaderScaleCode(s), 3);
}

// Slot 0 belongs to the header, so the first element lands in slot 1 and the end marker moves on
// to slot 2, where next_slot now points. The false result says that the plan still has room after
// this element.
TEST(PlanStore, AppendWritesSlotAndMovesEndMarker) {
  PlanStore s;
  ClearPlan(s, 1);
  EXPECT_FALSE(AppendElement(s, kKindLine, 1, 2, 3, 4, "", 2));
  EXPECT_EQ(s.next_slot, 2);
  EXPECT_EQ(s.records[1].kind, kKindLine);
  EXPECT_EQ(s.records[1].x2, 3);
  EXPECT_EQ(s.records[1].line_type, 2);
  EXPECT_EQ(s.records[2].kind, kKindEndMarker);
}

// The text field has 71 characters, so 80 are cut to 71 and the stored length is cut with them. A
// line is given text as well, to show that the kind decides: its text_length stays 0.
TEST(PlanStore, TextIsCutTo71AndOnlyTextKeepsIt) {
  PlanStore s;
  ClearPlan(s, 1);
  const std::string long_text(80, 'A');
  AppendElement(s, kKindText, 5, 5, 50, 5, long_text, 0);
  EXPECT_EQ(s.records[1].text_length, 71);
  EXPECT_EQ(s.records[1].Text(), std::string(71, 'A'));
  AppendElement(s, kKindLine, 0, 0, 1, 1, "IGNORED", 0);
  EXPECT_EQ(s.records[2].text_length, 0);
}

// next_slot stops at 700, which is its value both with 699 elements and with 700. The 700th append
// is stored and returns true, and the end marker goes to slot 701. From then on an append replaces
// slot 700: the 701st element is found there with x1 of 701, while slot 699 is untouched.
TEST(PlanStore, LimitHoldsNextSlotAt700AndOverwritesSlot700) {
  PlanStore s;
  ClearPlan(s, 1);
  for (int i = 1; i < 700; ++i) ASSERT_FALSE(AppendElement(s, kKindLine, i, 0, 0, 0, "", 0)) << i;
  EXPECT_EQ(s.next_slot, 700);
  EXPECT_TRUE(AppendElement(s, kKindLine, 700, 0, 0, 0, "", 0));  // the 700th
  EXPECT_EQ(s.next_slot, 700);
  EXPECT_EQ(s.records[700].x1, 700);
  EXPECT_EQ(s.records[701].kind, kKindEndMarker);
  EXPECT_TRUE(AppendElement(s, kKindRectangle, 701, 0, 0, 0, "", 0));  // the 701st
  EXPECT_EQ(s.records[700].kind, kKindRectangle);
  EXPECT_EQ(s.records[700].x1, 701);
  EXPECT_EQ(s.records[699].x1, 699);
  EXPECT_EQ(s.next_slot, 700);
}

// Removal puts the end marker in the slot of the last element and steps next_slot back. After two
// appends next_slot is 3; one removal makes it 2, ends the plan at slot 2 and leaves the line in
// slot 1. On an empty plan next_slot has to stay at 1, because slot 0 is the header.
TEST(PlanStore, RemoveLastElement) {
  PlanStore s;
  ClearPlan(s, 1);
  RemoveLastElement(s);  // empty plan: nothing to take
  EXPECT_EQ(s.next_slot, 1);
  EXPECT_EQ(s.records[1].kind, kKindEndMarker);
  AppendElement(s, kKindLine, 0, 0, 0, 0, "", 0);
  AppendElement(s, kKindOval, 0, 0, 0, 0, "", 0);
  RemoveLastElement(s);
  EXPECT_EQ(s.next_slot, 2);
  EXPECT_EQ(s.records[2].kind, kKindEndMarker);
  EXPECT_EQ(s.records[1].kind, kKindLine);
}

// With next_slot at 700 the count is ambiguous, so the record in slot 700 settles it: an end
// marker there means 699 elements, anything else means 700. That is also why the first removal
// leaves next_slot at 700 and just writes the marker, while the second one moves it to 699.
TEST(PlanStore, LastElementAtAFullStoreIsSlot700) {
  PlanStore s;
  ClearPlan(s, 1);
  EXPECT_EQ(LastElementIndex(s), 0);
  for (int i = 1; i < 700; ++i) AppendElement(s, kKindLine, i, 0, 0, 0, "", 0);
  EXPECT_EQ(s.next_slot, 700);
  EXPECT_EQ(LastElementIndex(s), 699) << "699 elements: slot 700 holds the end marker";
  AppendElement(s, kKindOval, 700, 0, 0, 0, "", 0);
  EXPECT_EQ(LastElementIndex(s), 700);
  RemoveLastElement(s);
  EXPECT_EQ(s.next_slot, 700);
  EXPECT_EQ(s.records[700].kind, kKindEndMarker);
  EXPECT_EQ(s.records[699].kind, kKindLine);
  EXPECT_EQ(LastElementIndex(s), 699);
  RemoveLastElement(s);
  EXPECT_EQ(s.next_slot, 699);
  EXPECT_EQ(s.records[699].kind, kKindEndMarker);
}

// Redo's list: a record put back goes where a new one would and keeps the rest of the
// list; a new element, a cleared plan or a decoded one empties it.
TEST(PlanStore, PutBackAndWhatForgetsTheUndoneElements) {
  // The record is filled in by hand, with a line_type that needs both of its bytes, so that the
  // comparison after PutBackElement shows the whole record stored unchanged.
  ElementRecord text;
  text.kind = kKindText;
  text.x1 = 7;
  text.text_length = 2;
  text.text[0] = 'H';
  text.text[1] = 'I';
  text.line_type = 0x0102;
  const test::Bytes plan = test::Join(
      {test::Record(11), test::Record(kKindLine, 1, 1, 5, 5), test::Record(kKindEndMarker)});
  // Two steps to fill the lists with. The cases look at whether a list is emptied, so the steps
  // need not match anything that was really done to the store.
  const PlanStep made{.after = text};
  const PlanStep changed{.kind = PlanStep::Kind::Changed, .slot = 1, .after = text};
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing; the plan's bytes reach them as
    // the second argument.
    void (*change)(PlanStore&, const test::Bytes&);
    bool forgets_undone, forgets_changes;
  };
  // An append or a change makes the undone steps unusable but keeps the earlier changes, which can
  // still be taken back. Clearing or decoding replaces the plan, so both lists go. The ten 0xFF
  // bytes are less than one record, so DecodePlan refuses them and must leave both lists alone.
  const Case cases[] = {
      {"nothing", [](PlanStore&, const test::Bytes&) {}, false, false},
      {"a new element",
       [](PlanStore& s, const test::Bytes&) { AppendElement(s, 0, 0, 0, 0, 0, "", 0); }, true,
       false},
      {"a change", [](PlanStore& s, const test::Bytes&) { ChangeElement(s, 1, s.records[1]); },
       true, false},
      {"a cleared plan", [](PlanStore& s, const test::Bytes&) { ClearPlan(s, 2); }, true, true},
      {"a plan decoded", [](PlanStore& s, const test::Bytes& b) { DecodePlan(b, s); }, true, true},
      {"bytes that are no plan",
       [](PlanStore& s, const test::Bytes&) { DecodePlan(test::Bytes(10, 0xFF), s); }, false,
       false},
  };
  // The lists are set after the append, since an append empties `undone` itself. The line in slot
  // 1 gives the "a change" case an element to work on; that case writes the record back over
  // itself, and it still counts as a change.
  for (const Case& c : cases) {
    auto s = std::make_unique<PlanStore>();
    ClearPlan(*s, 1);
    AppendElement(*s, kKindLine, 1, 1, 5, 5, "", 0);
    s->undone = {made, made};
    s->changes = {changed};
    c.change(*s, plan);
    EXPECT_EQ(s->undone.empty(), c.forgets_undone) << c.name;
    EXPECT_EQ(s->changes.empty(), c.forgets_changes) << c.name;
  }

  auto s = std::make_unique<PlanStore>();
  ClearPlan(*s, 1);
  s->undone = {made};
  // PutBackElement acts like an append, with the record in slot 1, the end marker in slot 2 and
  // the flag raised, except that it does not empty `undone`. The caller has to pop the step it
  // puts back.
  PutBackElement(*s, text);
  EXPECT_EQ(s->records[1], text);
  EXPECT_EQ(s->records[2].kind, kKindEndMarker);
  EXPECT_EQ(s->next_slot, 2);
  EXPECT_TRUE(s->plan_present);
  EXPECT_EQ(s->undone.size(), 1u) << "the list is the caller's";
}

// Changes to elements made: each in its own slot, a deletion closing the gap, and undo
// taking a change back only once every element made after it is gone again.
TEST(PlanStore, ChangesAreTakenBackInTheirSlotsOnceWhatCameAfterIsGone) {
  auto s = std::make_unique<PlanStore>();
  ClearPlan(*s, 1);
  // Three lines at x 10, 20 and 30 fill slots 1 to 3, so each record can be told apart after the
  // slots shift.
  for (int x : {10, 20, 30}) AppendElement(*s, kKindLine, x, 0, x, 50, "", 0);
  const ElementRecord a = s->records[1], b = s->records[2], c = s->records[3];
  ElementRecord moved = b;
  moved.x1 = moved.x2 = 99;

  // The deletion of slot 1 slides the moved line from slot 2 to slot 1 and the third line from
  // slot 3 to slot 2. The change was made in slot 2, which is its place again once the deletion is
  // undone, so the steps have to be taken back newest first.
  ChangeElement(*s, 2, moved);
  DeleteElement(*s, 1);
  ASSERT_EQ(s->changes.size(), 2u);
  EXPECT_EQ(s->records[1], moved);
  EXPECT_EQ(s->records[2], c);
  EXPECT_EQ(s->records[3].kind, kKindEndMarker);
  EXPECT_EQ(s->next_slot, 3);

  // The text is appended after both changes, so undo has to remove it before it may touch them.
  // Until then ChangeToUndo returns null and UndoChange returns false; afterwards the newest
  // change, the deletion, is on offer.
  AppendElement(*s, kKindText, 0, 0, 0, 0, "D", 0);
  EXPECT_EQ(ChangeToUndo(*s), nullptr) << "the text made after the deletion comes off first";
  EXPECT_FALSE(UndoChange(*s));
  RemoveLastElement(*s);
  ASSERT_NE(ChangeToUndo(*s), nullptr);
  EXPECT_EQ(ChangeToUndo(*s)->kind, PlanStep::Kind::Deleted);

  // Undoing the deletion opens the gap again: the first line returns to slot 1, the moved line
  // goes back up to slot 2 and the end marker to slot 4. The second undo can then restore the old
  // record in slot 2. Each undone change is added to `undone`, which makes two.
  ASSERT_TRUE(UndoChange(*s));
  EXPECT_EQ(s->records[1], a);
  EXPECT_EQ(s->records[2], moved);
  EXPECT_EQ(s->records[4].kind, kKindEndMarker);
  EXPECT_EQ(s->next_slot, 4);
  ASSERT_TRUE(UndoChange(*s));
  EXPECT_EQ(s->records[2], b);
  EXPECT_FALSE(UndoChange(*s)) << "nothing listed is left";
  ASSERT_EQ(s->undone.size(), 2u);

  // Redo in the order undo took them: the move, then the deletion.
  for (int i = 0; i < 2; ++i) {
    // The step is copied because pop_back would leave a reference to it dangling. RedoChange must
    // keep the rest of `undone`, or the second pass would call back() on an empty list.
    const PlanStep step = s->undone.back();
    s->undone.pop_back();
    RedoChange(*s, step);
  }
  EXPECT_EQ(s->records[1], moved);
  EXPECT_EQ(s->records[2], c);
  EXPECT_EQ(s->next_slot, 3);
  // Redone changes are listed again, so they can be undone once more.
  EXPECT_EQ(s->changes.size(), 2u);
}

// At a full store the 700th element sits at the next slot: a deletion frees it and its
// undo fills the store again; an append that overwrites slot 700 forgets the changes.
TEST(PlanStore, ChangesAtAFullStore) {
  auto s = std::make_unique<PlanStore>();
  ClearPlan(*s, 1);
  for (int i = 1; i <= kMaxElements; ++i) AppendElement(*s, kKindLine, i, 0, i, 9, "", 0);
  const ElementRecord first = s->records[1], last = s->records[kMaxElements];

  // Deleting from 700 elements slides the last one to slot 699 and puts the end marker in slot
  // 700, so next_slot keeps its value of 700. The undo needs slot 700 for the last element again
  // and moves the marker to slot 701.
  DeleteElement(*s, 1);
  EXPECT_EQ(s->next_slot, kMaxElements);
  EXPECT_EQ(s->records[kMaxElements].kind, kKindEndMarker);
  EXPECT_EQ(s->records[kMaxElements - 1], last);
  ASSERT_TRUE(UndoChange(*s));
  EXPECT_EQ(s->records[1], first);
  EXPECT_EQ(s->records[kMaxElements], last);
  EXPECT_EQ(s->records[kMaxElements + 1].kind, kKindEndMarker);
  EXPECT_EQ(LastElementIndex(*s), kMaxElements);

  // The undo left the store full, so this append replaces slot 700 instead of adding an element.
  // With room to spare an append keeps the list of changes, as the "a new element" case above
  // shows.
  ChangeElement(*s, 5, first);
  AppendElement(*s, kKindLine, 0, 0, 1, 1, "", 0);
  EXPECT_TRUE(s->changes.empty());
}

// The flag starts out false and an erase line does not raise it, but a text does. ClearPlan leaves
// it raised, so a caller that wants it lowered has to do that itself.
TEST(PlanStore, PlanPresentFlagIgnoresEraseLines) {
  PlanStore s;
  ClearPlan(s, 1);
  AppendElement(s, kKindEraseLine, 0, 0, 5, 5, "", 0);
  EXPECT_FALSE(s.plan_present);
  AppendElement(s, kKindText, 0, 0, 5, 0, "A", 0);
  EXPECT_TRUE(s.plan_present);
  ClearPlan(s, 1);
  EXPECT_TRUE(s.plan_present) << "clearing leaves the flag to its callers";
}

// The values fit 50 + 5 * index + rotation: figure 20 at rotation 4 is 50 + 100 + 4 = 154, and
// kind 255 gives index (255 - 50) / 5 = 41.
TEST(PlanStore, FigureKinds) {
  EXPECT_EQ(FigureKind(20, 4), 154);
  EXPECT_EQ(FigureKind(0, 1), 51);
  EXPECT_EQ(FigureIndex(154), 20);
  EXPECT_EQ(FigureRotation(154), 4);
  EXPECT_EQ(FigureIndex(255), 41);  // never made, still decodes without trouble
}

// The coordinates are chosen to show byte order and sign: -2 is 0xFFFE and gives FE FF, 639 is
// 0x027F and gives 7F 02, and -32768 is 0x8000 and gives 00 80. The 'z' lies beyond the text
// length of 2, yet it must survive at byte 10 + 70 = 80, because the whole text field is written.
TEST(PlanStore, RecordBytesAreLittleEndianAndRoundTrip) {
  ElementRecord r;
  r.kind = kKindText;
  r.x1 = -2;
  r.y1 = 0x1234;
  r.x2 = 639;
  r.y2 = -32768;
  r.text_length = 2;
  r.text[0] = 'H';
  r.text[1] = 'I';
  r.text[70] = 'z';
  r.line_type = 0x0102;
  const EncodedRecord b = EncodeRecord(r);
  EXPECT_EQ(b[0], kKindText);
  EXPECT_EQ(b[1], 0xFE);
  EXPECT_EQ(b[2], 0xFF);
  EXPECT_EQ(b[3], 0x34);
  EXPECT_EQ(b[4], 0x12);
  EXPECT_EQ(b[5], 0x7F);
  EXPECT_EQ(b[6], 0x02);
  EXPECT_EQ(b[7], 0x00);
  EXPECT_EQ(b[8], 0x80);
  EXPECT_EQ(b[9], 2);
  EXPECT_EQ(b[10], 'H');
  EXPECT_EQ(b[80], 'z');
  EXPECT_EQ(b[81], 0x02);
  EXPECT_EQ(b[82], 0x01);
  EXPECT_EQ(DecodeRecord(b.data()), r);
}

// The length is one byte that a file can set to anything up to 255, while the field holds 71
// characters. Text() has to cap it, or its view would run past the field.
TEST(PlanStore, OverlongTextLengthByteReadsAs71) {
  ElementRecord r;
  r.text_length = 200;
  EXPECT_EQ(r.Text().size(), 71u);
}

// A header of this kind, `lines` lines and no end marker, then `tail` stray bytes.
test::Bytes PlanBytes(uint8_t header_kind, int lines, size_t tail = 0) {
  test::Bytes b = test::Record(header_kind);
  for (int i = 1; i <= lines; ++i) {
    const test::Bytes r = test::Record(kKindLine, i, 2 * i, 3 * i, 4 * i, {}, i % 3);
    b.insert(b.end(), r.begin(), r.end());
  }
  // The fill value goes into the added bytes alone, so a tail of 0 leaves whole records. A tail
  // must stay below kRecordBytes, or it would count as another record.
  b.resize(b.size() + tail, 0x1A);
  return b;
}

// The header test sees only the first 9 bytes, and only of a file that is not whole
// records; a refused file leaves the store as it was, and a taken one fills it up to an
// end marker after its last whole record, leaving the slots behind alone.
TEST(DecodePlan, TakesWholeRecordsAndTestsTheHeaderOfTheRest) {
  // The bytes are taken by value, so each case edits its own copy.
  const auto with_byte = [](test::Bytes b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
  };
  const auto first = [](test::Bytes b, size_t n) {
    b.resize(n);
    return b;
  };
  // With a tail, header kinds 1 to 49 pass and 0 and 50 fail; byte 8 is the last one tested, so a
  // set byte 9 passes. Kinds 1 and 60 leave no usable scale and read as scale 1, while 49 keeps 49
  // - 10 = 39. A file of 703 records is TooLong even when its header would fail too.
  const struct Case {
    const char* what;
    test::Bytes bytes;
    PlanDecodeStatus status;
    int scale_code = 0;  // on Ok
  } cases[] = {
      {"a saved plan",
       test::Join(
           {test::Record(13), test::Record(kKindLine, 1, 2, 3, 4), test::Record(kKindEndMarker)}),
       PlanDecodeStatus::Ok, 3},
      {"whole records with a header the test would refuse", with_byte(PlanBytes(60, 2), 1, 5),
       PlanDecodeStatus::Ok, 1},
      {"a tail, header kind 1", PlanBytes(1, 2, 1), PlanDecodeStatus::Ok, 1},
      {"a tail, header kind 49", PlanBytes(49, 2, 82), PlanDecodeStatus::Ok, 39},
      {"a tail, header kind 0", PlanBytes(0, 2, 1), PlanDecodeStatus::FailsHeaderTest},
      {"a tail, header kind 50", PlanBytes(50, 2, 1), PlanDecodeStatus::FailsHeaderTest},
      {"a tail, the header's y2 high byte set", with_byte(PlanBytes(12, 2, 1), 8, 1),
       PlanDecodeStatus::FailsHeaderTest},
      {"a tail, the header's text length set", with_byte(PlanBytes(12, 2, 1), 9, 1),
       PlanDecodeStatus::Ok, 2},
      {"no byte", {}, PlanDecodeStatus::NoWholeRecord},
      {"a header test's worth of bytes", first(test::Record(11), kHeaderTestBytes),
       PlanDecodeStatus::NoWholeRecord},
      {"one byte short of a record", first(test::Record(11), kRecordBytes - 1),
       PlanDecodeStatus::NoWholeRecord},
      {"702 records fill the store", PlanBytes(11, kStoreSlots - 1), PlanDecodeStatus::Ok, 1},
      {"702 records and a tail", PlanBytes(11, kStoreSlots - 1, 40), PlanDecodeStatus::Ok, 1},
      {"703 records", PlanBytes(11, kStoreSlots), PlanDecodeStatus::TooLong},
      {"703 records and a tail the header test refuses", PlanBytes(60, kStoreSlots, 1),
       PlanDecodeStatus::TooLong},
  };
  for (const Case& c : cases) {
    // Every slot marked, to see which the decoding wrote.
    auto store = std::make_unique<PlanStore>();
    // Each slot gets a different record, so a slot that was wrongly written, or moved, shows up in
    // the comparison with `before`.
    for (int i = 0; i < kStoreSlots; ++i) {
      store->records[i] = DecodeRecord(test::Record(kKindOval, i, -i, 7, 7, "old").data());
    }
    store->next_slot = 5;
    const auto before = std::make_unique<PlanStore>(*store);

    ASSERT_EQ(DecodePlan(c.bytes, *store), c.status) << c.what;
    if (c.status != PlanDecodeStatus::Ok) {
      EXPECT_EQ(store->records, before->records) << c.what;
      continue;
    }
    // The division drops the tail: a header, two lines and 82 stray bytes are 331 bytes, and 331 /
    // 83 gives 3 records.
    const int records = static_cast<int>(c.bytes.size()) / kRecordBytes;
    // The end marker goes right after the last whole record, but no further than the last slot.
    // With 702 records it therefore takes slot 701 and replaces the last record.
    const int end = std::min(records, kStoreSlots - 1);
    // The stored header is rebuilt from the scale code and not copied from the file, so a header
    // of kind 1 or 60 is expected as kind 11 with its other fields zero.
    ElementRecord header;
    header.kind = static_cast<uint8_t>(c.scale_code + kKindHeaderBase);
    EXPECT_EQ(store->records[0], header) << c.what;
    for (int i = 1; i < end; ++i) {
      ASSERT_EQ(store->records[i], DecodeRecord(c.bytes.data() + i * kRecordBytes))
          << c.what << ": record " << i;
    }
    EXPECT_EQ(store->records[end].kind, kKindEndMarker) << c.what;
    // Old elements stay behind the marker after a shorter plan is decoded, so a walk over the
    // records has to stop at the end marker.
    for (int i = end + 1; i < kStoreSlots; ++i) {
      ASSERT_EQ(store->records[i], before->records[i]) << c.what << ": record " << i;
    }
    EXPECT_EQ(store->next_slot, 5) << c.what << ": the redraw sets it";
  }
}

}  // namespace
}  // namespace rw
