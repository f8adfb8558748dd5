// Writes the figures' contact sheet: every figure in its four rotations at scale codes 1
// and 2, one figure a row, each drawing as the plan screen shows it (drawing colour on the
// white background) with its reference point at the cell's centre. Anyone can look the
// figures over in the picture without starting the program.
//
//   roomwise_figure_sheet [output.png]     (default docs/figures.png)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/figure_catalogue.h"
#include "drawing/figure_drawing.h"
#include "drawing/screen_layout.h"
#include "platform/backends/pc.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/png_writer.h"

namespace {

using namespace rw;

constexpr int kCell = 100;
constexpr int kLabelWidth = 130;
constexpr int kHeaderHeight = 44;
constexpr int kScaleCodes[] = {1, 2};
constexpr int kRotations = 4;
constexpr int kColumns = 2 * kRotations;
constexpr int kSheetWidth = kLabelWidth + kColumns * kCell;
constexpr int kSheetHeight = kHeaderHeight + kFigureCount * kCell;
constexpr int kLabelColour = 8;
constexpr int kRuleColour = 7;

struct Sheet {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetWidth * kSheetHeight, 0);

  // Copies a w x h piece of the screen at (sx, sy) to (dx, dy) on the sheet.
  void Copy(const Pc& pc, int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        pixels[(dy + y) * kSheetWidth + dx + x] = pc.framebuffer[(sy + y) * kScreenWidth + sx + x];
      }
    }
  }
  void Rule(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) pixels[y * kSheetWidth + x] = kRuleColour;
    }
  }
};

void ClearScreen(GraphicsDevice& g) {
  SetViewPort(g, 0, 0, GetMaxX(g), GetMaxY(g), true);
  ClearViewPort(g);
}

// Writes a label centred on (x, y) of the screen and copies the w x h box around it.
void Label(GraphicsDevice& g, Sheet& sheet, const std::string& text, int w, int h, int dx, int dy) {
  ClearScreen(g);
  SetColor(g, kLabelColour);
  SetTextStyle(g, kSmallFont, kHorizDir, 5);
  SetTextJustify(g, kCentreText, kCentreText);
  OutTextXY(g, 320, 240, text);
  sheet.Copy(*g.pc, 320 - w / 2, 240 - h / 2, w, h, dx, dy);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "docs/figures.png";
  Pc pc;
  GraphicsDevice g;
  g.pc = &pc;
  RegisterFont(g, SmallFontImage());
  int driver = kVga, mode = kVgaHi;
  InitGraph(g, driver, mode, "");
  SetLineStyle(g, kSolidLn, 0, kNormWidth);

  Sheet sheet;
  for (int s = 0; s < 2; ++s) {
    const int x = kLabelWidth + s * kRotations * kCell;
    Label(g, sheet, "scale code " + std::to_string(kScaleCodes[s]), kRotations * kCell, 20, x, 2);
    for (int r = 0; r < kRotations; ++r) {
      Label(g, sheet, "rotation " + std::to_string(r + 1), kCell, 20, x + r * kCell, 22);
    }
  }

  for (int i = 0; i < kFigureCount; ++i) {
    const int top = kHeaderHeight + i * kCell;
    Label(g, sheet, std::to_string(i) + " " + std::string(FigureName(i)), kLabelWidth, kCell, 0,
          top);
    for (int column = 0; column < kColumns; ++column) {
      ClearScreen(g);
      SetColor(g, kDrawingColour);
      DrawFigure(Pen{.gfx = g}, 320, 240, i, column % kRotations + 1,
                 kScaleCodes[column / kRotations]);
      sheet.Copy(pc, 320 - kCell / 2, 240 - kCell / 2, kCell, kCell, kLabelWidth + column * kCell,
                 top);
    }
  }

  // Rules between the rows and the columns; a heavier one between the two scale codes.
  for (int i = 0; i <= kFigureCount; ++i) {
    const int y = std::min(kHeaderHeight + i * kCell, kSheetHeight - 1);
    sheet.Rule(0, y, kSheetWidth - 1, y);
  }
  for (int column = 0; column <= kColumns; ++column) {
    const int x = std::min(kLabelWidth + column * kCell, kSheetWidth - 1);
    const int heavy = column == kRotations ? 1 : 0;
    sheet.Rule(x - heavy, kHeaderHeight, x + heavy, kSheetHeight - 1);
  }

  if (!WritePng(out, sheet.pixels, kSheetWidth, kSheetHeight, ScreenPalette(kDrawingBackground))) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
