// The measured-line read-out. The fraction of a foot becomes inches through hundredths,
// as the program always measured, so 12 pixels at scale code 1 read 1 ft 0 in.
#include "editor/readout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawing/screen_layout.h"

namespace rw {

namespace {

// Turns the distance from the line anchor to the cursor into feet and inches and writes it in the
// read-out pane. ShowReadout passes the pixel differences on both axes to ReadoutTexts, which
// measures each through MeasureAlong and returns short pieces of text to be drawn in turn. The
// anchor and the scale factors must be set beforehand. The sign of a difference is dropped, so
// direction does not show.
struct Measure {
  double feet = 0;
  double inches = 0;
};

Measure MeasureAlong(int pixels, double feet_per_pixel) {
  Measure m;
  m.feet = std::abs(static_cast<double>(pixels)) * feet_per_pixel;
  // With 7.5 feet, 750 less 700 leaves 50 hundredths, and 50 times 0.12 is 6 inches.
  m.inches = (m.feet * 100 - std::trunc(m.feet) * 100) * 0.12;
  return m;
}

std::string RightAligned3(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%3ld", v);
  return buf;
}

}  // namespace

std::array<std::string, 10> ReadoutTexts(int dx, int dy, double feet_per_pixel_x,
                                         double feet_per_pixel_y) {
  const Measure h = MeasureAlong(dx, feet_per_pixel_x);
  const Measure v = MeasureAlong(dy, feet_per_pixel_y);
  return {" Horiz",
          RightAligned3(static_cast<long>(std::trunc(h.feet))),
          " ft",
          RightAligned3(std::lround(h.inches)),
          " in",
          "  Vert",
          RightAligned3(static_cast<long>(std::trunc(v.feet))),
          " ft",
          RightAligned3(std::lround(v.inches)),
          " in      "};
}

void ShowReadout(Program& p) {
  GraphicsDevice& g = p.gfx;
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kReadoutPane);
  SelectPaneFont(g);
  const auto texts = ReadoutTexts(p.cursor.x - p.editor.anchor_x, p.cursor.y - p.editor.anchor_y,
                                  p.scale.feet_per_pixel_x, p.scale.feet_per_pixel_y);
  ClearViewPort(g);
  // OutText moves the current position on only when justified left, which is what sets the pieces
  // side by side.
  SetTextJustify(g, kLeftText, kCentreText);
  MoveTo(g, 0, kPaneTextY);
  for (const std::string& t : texts) OutText(g, t);
  SetViewPort(g, saved);
  SetColor(g, kDrawingColour);
  SetBkColor(g, kDrawingBackground);
}

void ClearReadout(Program& p) {
  GraphicsDevice& g = p.gfx;
  ClearPane(g, kReadoutPane);
  SetColor(g, kDrawingColour);
  SetBkColor(g, kDrawingBackground);
}

}  // namespace rw
