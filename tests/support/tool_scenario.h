// For tests of the drawing tools run in the editor: the elements a key script should
// leave in the plan store, compared one by one, the ink in a part of the screen, and the
// screen as it was at a given wait for a key.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/instructions.h"
#include "drawing/screen_layout.h"
#include "platform/graphics/graphics_device.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/scenario.h"

namespace rw {

struct Stored {
  uint8_t kind;
  int x1, y1, x2, y2;
  int line_type = 0;
};

// Checks that the store holds exactly `want`, in order, then the end marker.
inline void ExpectStored(const PlanStore& plan, const std::vector<Stored>& want,
                         const std::string& name) {
  ASSERT_EQ(plan.next_slot, static_cast<int>(want.size()) + 1) << name;
  for (size_t i = 0; i < want.size(); ++i) {
    const ElementRecord& r = plan.records[i + 1];
    const Stored& w = want[i];
    EXPECT_EQ(r.kind, w.kind) << name << ", element " << i + 1;
    EXPECT_EQ(r.x1, w.x1) << name << ", element " << i + 1;
    EXPECT_EQ(r.y1, w.y1) << name << ", element " << i + 1;
    EXPECT_EQ(r.x2, w.x2) << name << ", element " << i + 1;
    EXPECT_EQ(r.y2, w.y2) << name << ", element " << i + 1;
    EXPECT_EQ(r.line_type, w.line_type) << name << ", element " << i + 1;
    EXPECT_EQ(r.text_length, 0) << name << ", element " << i + 1;
  }
  EXPECT_EQ(plan.records[plan.next_slot].kind, kKindEndMarker) << name;
}

// A tool run from the editor by a key script: the elements it should leave, and whether
// the read-out pane still shows a measurement afterwards.
struct ToolCase {
  const char* name;
  std::initializer_list<ScriptItem> keys;
  std::vector<Stored> want;
  bool readout_showing;
};

// Pixels that are not colour 0 inside a full-screen rectangle of a framebuffer.
inline int InkIn(const Pc& pc, const ViewPort& v) {
  int n = 0;
  for (int y = v.y1; y <= v.y2; ++y) {
    for (int x = v.x1; x <= v.x2; ++x) n += pc.framebuffer[y * kScreenWidth + x] != 0;
  }
  return n;
}

// Where the instruction lines stand: the top of the drawing area.
inline constexpr ViewPort kInstructionBand{0, 0, 639, 200, true};

// Runs the editor on the case's keys until they are used up and checks what every tool
// leaves: the store, the read-out pane, the drawing area cleared of instruction lines
// and the cursor shown again. `more` looks at the Program for what is the tool's own.
template <class More>
void RunToolCase(const ToolCase& c, More&& more) {
  Scenario s(c.keys);
  s.RunEditor();
  ASSERT_TRUE(s.script_ended) << c.name;
  const Program& p = s.program();
  ExpectStored(p.plan, c.want, c.name);
  EXPECT_EQ(InkIn(p.pc, kReadoutPane) > 0, c.readout_showing) << c.name << ": the read-out";
  EXPECT_EQ(InkIn(p.pc, kInstructionBand), 0) << c.name << ": the area was cleared";
  // The mark's diagonal stroke, toward the middle of the screen.
  const int mx = p.cursor.x + (p.cursor.x <= 319 ? 4 : -4);
  const int my = p.cursor.y + (p.cursor.y <= 239 ? 4 : -4);
  EXPECT_EQ(p.pc.framebuffer[my * kScreenWidth + mx], kDrawingColour)
      << c.name << ": the cursor shows";
  more(p);
}

// The pixels of a full-screen rectangle, row by row.
inline std::vector<uint8_t> RegionOf(const Pc& pc, const ViewPort& v) {
  std::vector<uint8_t> out;
  for (int y = v.y1; y <= v.y2; ++y) {
    for (int x = v.x1; x <= v.x2; ++x) out.push_back(pc.framebuffer[y * kScreenWidth + x]);
  }
  return out;
}

// Whether the drawing area shows what a full redraw of the plan draws, with the cursor
// mark; the screen is left redrawn.
inline bool ShownAsRedrawn(Program& p) {
  const auto shown = RegionOf(p.pc, kDrawingArea);
  ClearAndRedraw(p);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  return shown == RegionOf(p.pc, kDrawingArea);
}

// Keeps the pixels of `v` as they were when the program waited for key number `at_key`.
inline void CaptureAtWait(Scenario& s, size_t at_key, const ViewPort& v,
                          std::vector<uint8_t>& out) {
  s.backend().on_wait([&out, at_key, v](const Pc& pc, size_t delivered) {
    if (delivered == at_key) out = RegionOf(pc, v);
  });
}

// The instruction band with three lines drawn on an otherwise empty screen in the tools'
// colour.
inline std::vector<uint8_t> InstructionsAlone(const char* line1, const char* line2,
                                              const char* line3) {
  DrawingScreen ref;
  ShowInstructions(ref.p.gfx, line1, line2, line3, kInstructionColour);
  return ref.Region(kInstructionBand);
}

}  // namespace rw
