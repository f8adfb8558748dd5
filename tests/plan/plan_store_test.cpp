// The plan store: clearing, appending up to and past the 700-element limit, removing,
// the plan-present flag, figure kinds and the record's byte layout.
#include "plan/plan_store.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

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

TEST(PlanStore, FigureKinds) {
  EXPECT_EQ(FigureKind(20, 4), 154);
  EXPECT_EQ(FigureKind(0, 1), 51);
  EXPECT_EQ(FigureIndex(154), 20);
  EXPECT_EQ(FigureRotation(154), 4);
  EXPECT_EQ(FigureIndex(255), 41);  // never made, still decodes without trouble
}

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

TEST(PlanStore, OverlongTextLengthByteReadsAs71) {
  ElementRecord r;
  r.text_length = 200;
  EXPECT_EQ(r.Text().size(), 71u);
}

}  // namespace
}  // namespace rw
