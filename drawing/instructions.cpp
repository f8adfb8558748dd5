// The instruction lines.
#include "drawing/instructions.h"

namespace rw {

void ShowInstructions(GraphicsDevice& g, std::string_view line1, std::string_view line2,
                      std::string_view line3, int colour) {
  const int remembered = GetColor(g);
  SetColor(g, colour);
  SetTextStyle(g, kTriplexFont, kHorizDir, 3);
  SetTextJustify(g, kCentreText, kTopText);
  const int x = GetMaxX(g) / 2;
  // Each line keeps its own fixed y, so an empty line1 or line2 leaves its gap and the later lines
  // do not move up. Top justification makes y the upper edge.
  if (!line1.empty()) OutTextXY(g, x, 30, line1);
  if (!line2.empty()) OutTextXY(g, x, 80, line2);
  if (!line3.empty()) OutTextXY(g, x, 130, line3);
  SetColor(g, remembered);
}

}  // namespace rw
