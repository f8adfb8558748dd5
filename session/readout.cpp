// The measured-line read-out. The fraction of a foot becomes inches through hundredths,
// as the program always measured, so 12 pixels at scale code 1 read 1 ft 0 in.
#include "session/readout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawing/scale.h"
#include "drawing/screen_layout.h"

namespace rw {

namespace {

// Measures the cursor against the line anchor and writes the result into the read-out pane.
// ShowReadout takes the two distances in pixels and the plan's scale, ReadoutTexts turns them into
// ten short texts, and this helper pads the numbers so that the columns hold still as the cursor
// moves. The view and the drawing colours are set back afterwards.
std::string RightAligned3(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%3ld", v);
  return buf;
}

}  // namespace

std::array<std::string, 10> ReadoutTexts(int dx, int dy, double feet_per_pixel_x,
                                         double feet_per_pixel_y) {
  const FeetAndInches h = MeasureFeetAndInches(dx, feet_per_pixel_x);
  const FeetAndInches v = MeasureFeetAndInches(dy, feet_per_pixel_y);
  return {" Horiz",
          RightAligned3(h.whole_feet),
          " ft",
          RightAligned3(std::lround(h.inches)),
          " in",
          "  Vert",
          RightAligned3(v.whole_feet),
          " ft",
          RightAligned3(std::lround(v.inches)),
          " in      "};
}

void ShowReadout(Program& p) {
  GraphicsDevice& g = p.gfx;
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kReadoutPane);
  SelectPaneFont(g);
  const double feet_per_pixel = FeetPerPixel(HeaderScaleCode(p.plan));
  // Cursor less anchor: positive to the right and down, negative to the left and up.
  const auto texts = ReadoutTexts(p.cursor.x - p.editor.anchor_x, p.cursor.y - p.editor.anchor_y,
                                  feet_per_pixel, feet_per_pixel);
  ClearViewPort(g);
  // OutText moves the drawing position along only for left-justified text, which lets the ten
  // texts follow one another from a single MoveTo.
  SetTextJustify(g, kLeftText, kCentreText);
  MoveTo(g, 0, kPaneTextY);
  for (const std::string& t : texts) OutText(g, t);
  SetViewPort(g, saved);
  // Restoring the view does not bring back colours, so the drawing's own are set here.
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
