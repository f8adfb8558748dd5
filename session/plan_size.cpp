// The new-plan size screen.
#include "session/plan_size.h"

#include "drawing/scale.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

// Lets the user step through the scale codes and see the plan size each one gives. The choice
// stays in a local scale code until Enter or Esc ends the loop, and only then goes into the plan
// header. The screen is then cleared for drawing.
void NewPlanSizeScreen(Program& p) {
  GraphicsDevice& g = p.gfx;
  int scale_code = kMinScaleCode;
  // 53 by 39 feet: what the whole screen spans at one inch a pixel.
  const int base_width = static_cast<int>(GetMaxX(g) * kBaseFeetPerPixel);
  const int base_height = static_cast<int>(GetMaxY(g) * kBaseFeetPerPixel);

  constexpr int kPromptColour = 12;
  SetColor(g, kPromptColour);
  SetTextStyle(g, kTriplexFont, kHorizDir, 3);
  SetTextJustify(g, kCentreText, kTopText);
  const int x = GetMaxX(g) / 2;
  constexpr int kSizeLineY = 250;
  OutTextXY(g, x, 70, "SELECT the SIZE of your NEW PLAN");
  OutTextXY(g, x, 150, "The DEFAULT SIZE is 53' by 39\".");
  OutTextXY(g, x, 330, "Press \"+\" or \"-\" to change the Size.");
  std::string size_line = SizeLine(scale_code, base_width, base_height, 0);
  OutTextXY(g, x, kSizeLineY, size_line);
  OutTextXY(g, x, 400, "<Enter> to select Current Size.");
  OutTextXY(g, x, 420, "<Esc> for Default Size.");

  // A close request from the window picks the default size rather than counting as a key
  // of this screen.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  const KeySet allowed = Keys({ch::Enter, ch::Esc, '+', '-'});
  uint8_t key = 0;
  do {
    KeyPrompt(p.con, key, allowed);
    SetColor(g, 0);
    OutTextXY(g, x, kSizeLineY, std::string(30, static_cast<char>(219)));
    // The old text is painted out in colour 0, so this must come before size_line gets its new
    // value.
    OutTextXY(g, x, kSizeLineY, size_line);
    SetColor(g, kPromptColour);
    // At either end of the range the key changes nothing and the same size is written again.
    if (key == '+' && scale_code < kMaxScaleCode) ++scale_code;
    if (key == '-' && scale_code > kMinScaleCode) --scale_code;
    // Esc drops whatever + and - had chosen, and the default size is shown before the loop ends.
    if (key == ch::Esc) scale_code = kMinScaleCode;
    size_line = SizeLine(scale_code, base_width, base_height, 4);
    OutTextXY(g, x, kSizeLineY, size_line);
  } while (key != ch::Enter && key != ch::Esc);

  // Must come before ShowSpeedPane, which reads the scale code from the plan header.
  SetHeaderScaleCode(p.plan, scale_code);
  SetColor(g, kDrawingColour);
  ClearViewPort(g);
  ShowSpeedPane(p);
}

}  // namespace rw
