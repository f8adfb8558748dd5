// Draws the program's icon: a small plan of two rooms with a door gap, a bed, a dining
// set, a sofa and a dimension line, drawn by the program's own element drawer on its own
// graphics device, in the drawing screen's colours, and written as a PNG. The build runs
// it, so the icon always shows what the program itself draws.
//
//   roomwise_icon_gen output.png
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "drawing/redraw.h"
#include "drawing/scale.h"
#include "drawing/screen_layout.h"
#include "plan/plan_store.h"
#include "platform/backends/pc.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/png_writer.h"

namespace {

using namespace rw;

constexpr int kIconSize = 128;
constexpr int kScaleCode = 2;  // two inches a pixel: furniture small enough for the rooms
constexpr int kThick = 1;      // the solid thick line type

void AddPlan(PlanStore& plan) {
  ClearPlan(plan, kScaleCode);
  const auto add = [&](uint8_t kind, int x1, int y1, int x2, int y2, int line_type = 0) {
    AppendElement(plan, kind, x1, y1, x2, y2, {}, line_type);
  };
  add(kKindRectangle, 4, 4, 123, 123, kThick);  // outer walls
  add(kKindLine, 60, 4, 60, 52, kThick);        // inner wall, with a door gap below
  add(kKindLine, 60, 80, 60, 123, kThick);
  add(kKindLine, 60, 80, 84, 80);           // the door, open
  add(FigureKind(14, 1), 31, 40, 31, 40);   // bed
  add(FigureKind(2, 1), 92, 36, 92, 36);    // dining set
  add(FigureKind(0, 3), 104, 98, 104, 98);  // sofa, back to the wall
  add(kKindDimension, 10, 100, 54, 100);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: roomwise_icon_gen output.png\n");
    return 2;
  }
  auto pc = std::make_unique<Pc>();
  GraphicsDevice g;
  g.pc = pc.get();
  RegisterFont(g, SmallFontImage());
  int driver = kVga, mode = kVgaHi;
  InitGraph(g, driver, mode, "");
  SetViewPort(g, kDrawingArea);
  ClearViewPort(g);
  SetColor(g, kDrawingColour);

  auto plan = std::make_unique<PlanStore>();
  AddPlan(*plan);
  RedrawPlan(g, *plan, 0);

  std::vector<uint8_t> icon(kIconSize * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      icon[y * kIconSize + x] = pc->framebuffer[y * kScreenWidth + x];
    }
  }
  if (!WritePng(argv[1], icon, kIconSize, kIconSize, ScreenPalette(kDrawingBackground))) {
    std::fprintf(stderr, "roomwise_icon_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
