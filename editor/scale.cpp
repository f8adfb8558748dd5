// Scale code, feet-per-pixel factors and the new-plan size screen.
#include "editor/scale.h"

#include <cstdio>

#include "editor/cursor.h"
#include "textui/dialogs.h"

namespace rw {

// Keeps the scale code, the two feet-per-pixel factors and the code in the plan's header in step.
// ApplyScaleCode is where they meet: it passes the code through SaneScaleCode, derives both
// factors and writes the header. NewPlanSizeScreen changes the code alone while keys come in and
// calls ApplyScaleCode at the end. An out-of-range code becomes the minimum, not the nearest
// limit, so 40 gives 1.
int SaneScaleCode(int scale_code) {
  return (scale_code < kMinScaleCode || scale_code > kMaxScaleCode) ? kMinScaleCode : scale_code;
}

void ApplyScaleCode(Program& p) {
  p.scale.scale_code = SaneScaleCode(p.scale.scale_code);
  p.scale.feet_per_pixel_x = p.scale.scale_code * kBaseFeetPerPixel;
  p.scale.feet_per_pixel_y = p.scale.scale_code * kBaseFeetPerPixel;
  SetHeaderScaleCode(p.plan, p.scale.scale_code);
}

std::string SizeLine(int scale_code, int base_width, int base_height, int width) {
  char buf[64];
  // Code 2 on a base of 53 by 39 gives 106 and 78, each padded to `width` characters.
  std::snprintf(buf, sizeof buf, "%*dft   x  %*dft", width, scale_code * base_width, width,
                scale_code * base_height);
  return buf;
}

void NewPlanSizeScreen(Program& p) {
  GraphicsDevice& g = p.gfx;
  ScaleState& s = p.scale;
  s.scale_code = kMinScaleCode;
  s.feet_per_pixel_x = kBaseFeetPerPixel;
  s.feet_per_pixel_y = kBaseFeetPerPixel;
  // 53 by 39 feet: what the whole screen spans at one inch a pixel.
  const int base_width = static_cast<int>(GetMaxX(g) * kBaseFeetPerPixel);
  const int base_height = static_cast<int>(GetMaxY(g) * kBaseFeetPerPixel);

  constexpr int kPromptColour = 12;
  SetColor(g, kPromptColour);
  SetTextStyle(g, TriplexFont, HorizDir, 3);
  SetTextJustify(g, kCentreText, kTopText);
  const int x = GetMaxX(g) / 2;
  constexpr int kSizeLineY = 250;
  OutTextXY(g, x, 70, "SELECT the SIZE of your NEW PLAN");
  OutTextXY(g, x, 150, "The DEFAULT SIZE is 53' by 39\".");
  OutTextXY(g, x, 330, "Press \"+\" or \"-\" to change the Size.");
  std::string size_line = SizeLine(s.scale_code, base_width, base_height, 0);
  OutTextXY(g, x, kSizeLineY, size_line);
  OutTextXY(g, x, 400, "<Enter> to select Current Size.");
  OutTextXY(g, x, 420, "<Esc> for Default Size.");

  // A close request from the window picks the default size rather than counting as a key
  // of this screen.
  const std::string close_keys = p.con.close_keys;
  p.con.close_keys.assign(1, static_cast<char>(27));
  const KeySet allowed = Keys({13, 27, '+', '-'});
  uint8_t key = 0;
  do {
    KeyPrompt(p.con, key, allowed);
    SetColor(g, 0);
    OutTextXY(g, x, kSizeLineY, std::string(30, static_cast<char>(219)));
    // size_line still holds the old text here, so drawing it in colour 0 takes off its own
    // strokes; it must be rebuilt only after this.
    OutTextXY(g, x, kSizeLineY, size_line);
    SetColor(g, kPromptColour);
    if (key == '+' && s.scale_code < kMaxScaleCode) ++s.scale_code;
    if (key == '-' && s.scale_code > kMinScaleCode) --s.scale_code;
    // The pass still runs to its end, so the size line shows the default before the loop stops.
    if (key == 27) s.scale_code = kMinScaleCode;
    size_line = SizeLine(s.scale_code, base_width, base_height, 4);
    OutTextXY(g, x, kSizeLineY, size_line);
  } while (key != 13 && key != 27);
  // The setting belongs to the console and would outlast this screen if it were not put back.
  p.con.close_keys = close_keys;

  // The loop moved only the code; until this call the factors still stand at the base value.
  ApplyScaleCode(p);
  SetColor(g, kDrawingColour);
  ClearViewPort(g);
  ShowSpeedPane(p);
}

}  // namespace rw
