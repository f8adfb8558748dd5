// The typed-length prompt.
#include "session/length_prompt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "drawing/screen_layout.h"
#include "drawing/typed_length.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/readout.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

// Reads a length typed in the read-out pane and turns it, with the arrow that ends it, into a
// cursor move. TypedLengthMove collects the characters and hands them to MoveBy, which parses
// them, gets the pixels from TypedLengthStep and checks the target. A refused move keeps the typed
// text, so it can be corrected.
constexpr std::string_view kPromptLabel = " Length, then an ARROW: ";
constexpr size_t kTypedMost = 16;

void ShowPrompt(GraphicsDevice& g, const std::string& typed) {
  // The view is put back at the end, so the caller's drawing coordinates still hold after each
  // keystroke.
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kReadoutPane);
  SelectPaneFont(g);
  ClearViewPort(g);
  MoveTo(g, 0, kPaneTextY);
  OutText(g, std::string(kPromptLabel) + typed + "_");
  SetViewPort(g, saved);
}

// Moves the cursor by the typed length; false when it cannot be read or would leave the
// drawing area.
bool MoveBy(Program& p, const std::string& typed, Key direction) {
  const std::optional<double> inches = ParseLength(typed);
  if (!inches) return false;
  const std::optional<CursorStep> step =
      TypedLengthStep(direction, *inches, HeaderScaleCode(p.plan));
  if (!step) return false;
  const int x = p.cursor.x + step->dx, y = p.cursor.y + step->dy;
  // Both coordinates are tested before either is stored, so a refused move leaves the cursor where
  // it was.
  if (x < 0 || x > kDrawingRight || y < 0 || y > kDrawingBottom) return false;
  p.cursor.x = static_cast<int16_t>(x);
  p.cursor.y = static_cast<int16_t>(y);
  return true;
}

}  // namespace

std::optional<CursorStep> TypedLengthStep(Key direction, double inches, int scale_code) {
  struct Direction {
    uint8_t scan_code;
    CursorStep unit;
  };
  static constexpr Direction kDirections[] = {
      {scan::Up, {0, -1}},    {scan::Down, {0, 1}},  {scan::Left, {-1, 0}}, {scan::Right, {1, 0}},
      {scan::Home, {-1, -1}}, {scan::PgUp, {1, -1}}, {scan::End, {-1, 1}},  {scan::PgDn, {1, 1}},
  };
  if (!IsSpecial(direction)) return std::nullopt;
  for (const Direction& d : kDirections) {
    if (d.scan_code != KeyCode(direction)) continue;
    const bool diagonal = d.unit.dx != 0 && d.unit.dy != 0;
    // A diagonal length is split evenly before rounding: 100 inches along it are about 70.7 across
    // and 70.7 down. Both axes then get the same number of pixels.
    const int pixels = LengthInPixels(diagonal ? inches / std::numbers::sqrt2 : inches, scale_code);
    return CursorStep{d.unit.dx * pixels, d.unit.dy * pixels};
  }
  return std::nullopt;
}

void TypedLengthMove(Program& p) {
  std::string typed;
  ShowPrompt(p.gfx, typed);
  for (;;) {
    const Key key = ReadKeyAs(p.con, kLengthPromptKeys);
    if (key == CharKey(ch::Esc)) break;
    if (IsSpecial(key)) {
      if (MoveBy(p, typed, key)) break;
      Beep(p.con);
      continue;
    }
    const uint8_t c = KeyCode(key);
    if (c == ch::Backspace) {
      // Backspace on an empty text does nothing and does not beep.
      if (!typed.empty()) typed.pop_back();
    } else if (c >= 32 && c < 127 && typed.size() < kTypedMost) {
      typed.push_back(static_cast<char>(c));
    } else {
      Beep(p.con);
    }
    ShowPrompt(p.gfx, typed);
  }
  // Reached after Esc and after a move alike; it writes over the prompt and measures to the
  // cursor's new place.
  ShowReadout(p);
}

}  // namespace rw
