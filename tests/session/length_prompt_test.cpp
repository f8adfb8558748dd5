// The typed-length prompt: the move each direction key makes, and `=` in the editor and
// the tools: where the cursor goes, what Esc, Backspace and lengths that cannot be taken
// do, and the read-out afterwards.
#include "session/length_prompt.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "session/readout.h"
#include "tests/support/readout_pane.h"
#include "tests/support/tool_scenario.h"

namespace rw {
namespace {

// A typed length becomes pixels by dividing the inches by the scale code and rounding to the
// nearest: 150 inches at scale 4 are 37.5 pixels, so the step is 38. Up and left are negative. On
// a diagonal the length lies along the slope, so each axis gets it divided by the square root of
// two. A key that is no plain direction gives no step at all.
TEST(LengthPrompt, TheMoveOfEachDirection) {
  struct Case {
    Key direction;
    double inches;
    int scale_code;
    std::optional<CursorStep> want;
  };
  const Case cases[] = {
      {ScanKey(scan::Right), 120, 1, CursorStep{120, 0}},
      {ScanKey(scan::Left), 120, 1, CursorStep{-120, 0}},
      {ScanKey(scan::Up), 150, 2, CursorStep{0, -75}},
      {ScanKey(scan::Down), 150, 4, CursorStep{0, 38}},
      // Along the diagonal: 120 inches are 84.85 across and down.
      {ScanKey(scan::PgDn), 120, 1, CursorStep{85, 85}},
      {ScanKey(scan::Home), 120, 1, CursorStep{-85, -85}},
      {ScanKey(scan::PgUp), 120, 1, CursorStep{85, -85}},
      {ScanKey(scan::End), 120, 1, CursorStep{-85, 85}},
      {ScanKey(scan::Ins), 120, 1, std::nullopt},
      {CharKey('M'), 120, 1, std::nullopt},  // Right's code as a character
      {ScanKey(scan::ShiftRight), 120, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedLengthStep(c.direction, c.inches, c.scale_code), c.want)
        << "key " << static_cast<int>(c.direction) << ", " << c.inches << " in";
  }
}

TEST(LengthPrompt, EqualsInTheEditorAndTheTools) {
  // A case is a tool scenario plus the number of tones it should sound. The count defaults to 0,
  // so a stray beep fails the cases that don't mention one.
  struct Case {
    ToolCase tool;
    size_t beeps = 0;
  };
  // The cursor starts at (319, 239) at scale 1, where a pixel is an inch and a bare number means
  // feet: "10" and Right end at 319 + 120 = 439. Thirty feet would end at 679, beyond the area, so
  // that case beeps and the two Backspaces clear the digits for a new length. "1x" beeps twice,
  // once for Right and once for Enter. Where no point is set yet, = is ignored and the direction
  // key moves its usual single pixel.
  const Case cases[] = {
      {{"10 feet right", {"L=10", key::Right, "L"}, {{kKindLine, 319, 239, 439, 239}}, false}},
      {{"3.05 m right", {"L=3.05m", key::Right, "L"}, {{kKindLine, 319, 239, 439, 239}}, false}},
      {{"12'6\" down, an erase line",
        {"E=12'6\"", key::Down, "E"},
        {{kKindEraseLine, 319, 239, 319, 389}},
        false}},
      {{"10 feet down and right",
        {"L=10", key::PgDn, "L8"},
        {{kKindLine, 319, 239, 404, 324}},
        false}},
      {{"the number pad types the digits",
        {"L=", key::Pad1, key::Pad0, key::Left, "L"},
        {{kKindLine, 319, 239, 199, 239}},
        false}},
      {{"Backspace takes the last character back",
        {"L=100", key::Backspace, key::Right, "L"},
        {{kKindLine, 319, 239, 439, 239}},
        false}},
      {{"Esc closes the prompt, the cursor stays",
        {"L=10", key::Esc, "6L"},
        {{kKindLine, 319, 239, 320, 239}},
        false}},
      {{"a length that leaves the area beeps and the prompt stays",
        {"L=30", key::Right, key::Backspace, key::Backspace, "10", key::Right, "L"},
        {{kKindLine, 319, 239, 439, 239}},
        false},
       1},
      {{"what cannot be read beeps",
        {"L=1x", key::Right, key::Enter, key::Esc, "L"},
        {{kKindLine, 319, 239, 319, 239}},
        false},
       2},
      {{"without a line under way = does nothing",
        {"=", key::Right, "L6L"},
        {{kKindLine, 320, 239, 321, 239}},
        false}},
      {{"the rectangle's second corner",
        {key::AltR, key::Enter, "=5", key::Right, "=5", key::Down, "R"},
        {{kKindRectangle, 319, 239, 379, 299}},
        false}},
      {{"not the rectangle's first corner",
        {key::AltR, "=", key::Right, key::Enter, "R"},
        {{kKindRectangle, 320, 239, 320, 239}},
        false}},
      {{"the circle's rim",
        {key::AltC, key::Enter, "=2", key::Up, key::Enter},
        {{kKindOval, 319, 239, 0, 24}},
        false}},
      {{"the area deletion",
        {key::Del, "=2'", key::Left, key::Enter},
        {{kKindAreaDeletion, 295, 239, 319, 239}},
        false}},
      {{"the dimension's end",
        {key::AltD, key::Enter, "=10", key::Right, key::Enter},
        {{kKindDimension, 319, 239, 439, 239}},
        false}},
      {{"a carried element",
        {"L6L", key::AltM, key::Enter, "=1", key::Down, key::Enter},
        {{kKindLine, 319, 251, 320, 251}},
        false}},
  };
  for (const Case& c : cases) {
    // The table's elements are the whole expectation here, so the extra check passed in does
    // nothing.
    RunToolCase(c.tool, [&c](const Program&) {});
    // The keys run a second time in a scenario of its own, because the tones are counted on that
    // scenario's backend.
    Scenario s(c.tool.keys);
    s.RunEditor();
    EXPECT_EQ(s.backend().tones().size(), c.beeps) << c.tool.name << ": beeps";
  }
}

TEST(LengthPrompt, TheReadoutShowsWhereTheLengthWent) {
  Scenario s({"L=10", key::Right});
  s.RunEditor();
  // The keys must run out with the line still under way; if the editor had ended by itself, the
  // pane compared below would prove nothing.
  ASSERT_TRUE(s.script_ended);
  // The expected pane is drawn by the read-out itself from an anchor and a cursor set by hand, 120
  // pixels apart, so any difference comes from where the prompt left those two.
  DrawingScreen ref;
  ref.p.editor.anchor_x = 319;
  ref.p.editor.anchor_y = 239;
  ref.p.cursor = {439, 239, 0};
  ShowReadout(ref.p);
  EXPECT_EQ(test::ReadoutPaneOf(s.program().pc.framebuffer), ref.Region(kReadoutPane));
}

}  // namespace
}  // namespace rw
