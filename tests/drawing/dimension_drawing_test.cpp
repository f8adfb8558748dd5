// Dimension drawing: the feet-and-inches labels, and where the ticks, the two line pieces
// and the label fall for dimensions across, down, diagonal, reversed, shorter than their
// label, and on paper.
#include "drawing/dimension_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/scale.h"
#include "platform/printer/printer_kit.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/records.h"

namespace rw {
namespace {

TEST(DimensionLabels, AcrossAndDown) {
  struct Case {
    int scale_code, length;
    const char* across;
    DownLabel down;
  };
  const Case cases[] = {
      {1, 150, "12'6\"", {"12'", "6\""}}, {1, 66, " 5'6\"", {"5'", "6\""}},
      {1, 144, "12'", {"12'", ""}},       {1, 143, "11'11\"", {"11'", "11\""}},
      {1, 24, " 2'", {"2'", ""}},         {2, 143, "23'10\"", {"23'", "10\""}},
  };
  for (const Case& c : cases) {
    const double fpp = c.scale_code * kBaseFeetPerPixel;
    EXPECT_EQ(DimensionLabelAcross(c.length, fpp), c.across)
        << "scale=" << c.scale_code << " length=" << c.length;
    EXPECT_EQ(DimensionLabelDown(c.length, fpp), c.down)
        << "scale=" << c.scale_code << " length=" << c.length;
  }
}

ElementRecord Dimension(int x1, int y1, int x2, int y2) {
  return test::MakeRecord(kKindDimension, x1, y1, x2, y2);
}

// The label as it should stand at a point, on an otherwise empty screen; on paper its
// font fitted to an "M" grown by the page factors.
std::vector<uint8_t> LabelAlone(const std::string& across, const DownLabel* down, int x, int y,
                                const ViewPort& region, const PrintTransform* paper = nullptr) {
  DrawingScreen ref;
  GraphicsDevice& g = ref.p.gfx;
  SetColor(g, kDrawingColour);
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  if (paper != nullptr) {
    FitText(g, static_cast<int>(std::lround(TextHeight(g, "M") * paper->page_factor_y)),
            static_cast<int>(std::lround(TextWidth(g, "M") * paper->page_factor_x)), "M");
  }
  if (down == nullptr || down->inches.empty()) {
    SetTextJustify(g, kCentreText, kCentreText);
    OutTextXY(g, x, y, down == nullptr ? across : down->feet);
  } else {
    SetTextJustify(g, kCentreText, kBottomText);
    OutTextXY(g, x, y, down->feet);
    SetTextJustify(g, kCentreText, kTopText);
    OutTextXY(g, x, y, down->inches);
  }
  return ref.Region(region);
}

TEST(DimensionDrawing, TicksPiecesAndLabel) {
  struct Case {
    const char* name;
    ElementRecord e;
    bool across;
    int line_at;  // y of a dimension across, x of one down
    int mid;      // the midpoint along the line
  };
  const Case cases[] = {
      {"across", Dimension(100, 200, 300, 200), true, 200, 200},
      {"diagonal: the larger extent, along the start's row", Dimension(100, 100, 160, 130), true,
       100, 130},
      {"end left of the start: midpoint toward the end", Dimension(301, 200, 100, 200), true, 200,
       201},
      {"shorter than its label: pieces run outward", Dimension(300, 300, 310, 300), true, 300, 305},
      {"down", Dimension(400, 100, 400, 250), false, 400, 175},
      {"equal extents: down", Dimension(100, 100, 150, 150), false, 100, 125},
      {"end above the start", Dimension(400, 301, 400, 100), false, 400, 201},
  };
  for (const Case& c : cases) {
    DrawingScreen s;
    DrawElementWith(Pen{.gfx = s.p.gfx}, c.e, HeaderScaleCode(s.p.plan));
    GraphicsDevice& g = s.p.gfx;
    SetTextStyle(g, kSmallFont, kHorizDir, 4);
    const int start = c.across ? c.e.x1 : c.e.y1, end = c.across ? c.e.x2 : c.e.y2;
    const int length = std::abs(start - end);
    const auto at = [&](int along, int off) {
      return c.across ? s.Pixel(along, c.line_at + off) : s.Pixel(c.line_at + off, along);
    };
    for (int off = -5; off <= 5; ++off) {
      EXPECT_EQ(at(start, off), kDrawingColour) << c.name << ": start tick " << off;
      EXPECT_EQ(at(end, off), kDrawingColour) << c.name << ": end tick " << off;
    }
    EXPECT_EQ(at(start, 6), 0) << c.name << ": ticks reach 5";
    EXPECT_EQ(at(end, -6), 0) << c.name << ": ticks reach 5";

    const std::string across = DimensionLabelAcross(length, kBaseFeetPerPixel);
    const DownLabel down = DimensionLabelDown(length, kBaseFeetPerPixel);
    const int gap = c.across ? TextWidth(g, across + "M") : 3 * TextHeight(g, "M");
    const int half = start < end ? gap / 2 : -(gap / 2);
    // The pieces reach the gap's edges from either end and stop there.
    EXPECT_EQ(at(c.mid - half, 0), kDrawingColour) << c.name << ": first piece";
    EXPECT_EQ(at(c.mid + half, 0), kDrawingColour) << c.name << ": second piece";
    const auto beyond = [](int piece_end, int piece_start) {
      return piece_end + (piece_end > piece_start ? 1 : -1);
    };
    EXPECT_EQ(at(beyond(c.mid - half, start), 0), 0) << c.name << ": past the first piece";
    EXPECT_EQ(at(beyond(c.mid + half, end), 0), 0) << c.name << ": past the second piece";
    if (gap >= length) continue;  // the pieces then cross the label

    const int lo = c.mid - gap / 2 + 1, hi = c.mid + gap / 2 - 1;
    const ViewPort inside = c.across ? ViewPort{lo, c.line_at - 12, hi, c.line_at + 12}
                                     : ViewPort{c.line_at - 30, lo, c.line_at + 30, hi};
    const int label_x = c.across ? c.mid : c.line_at, label_y = c.across ? c.line_at : c.mid;
    EXPECT_EQ(s.Region(inside),
              LabelAlone(across, c.across ? nullptr : &down, label_x, label_y, inside))
        << c.name << ": the label in the gap";
  }
}

// Paper: the corners come in printer pixels, the ticks stay 5 long, the gap grows with the
// page factor, and the stored element gives the length and the direction even where the
// page factors would turn it.
TEST(DimensionDrawing, OnPaperTheStoredElementRules) {
  DrawingScreen s;
  const Pen paper{.gfx = s.p.gfx, .transform = {true, 2.0, 3.0}, .paint_line_type_pane = false};
  const ElementRecord e = Dimension(50, 60, 150, 140);  // 100 across, 80 down
  DrawElementWith(paper, e, HeaderScaleCode(s.p.plan));
  // On paper: (100, 180) to (300, 420), 200 across and 240 down; drawn across at y 180.
  for (int off = -5; off <= 5; ++off) {
    EXPECT_EQ(s.Pixel(100, 180 + off), kDrawingColour) << off;
    EXPECT_EQ(s.Pixel(300, 180 + off), kDrawingColour) << off;
  }
  EXPECT_EQ(s.Pixel(100, 186), 0);
  const std::string label = DimensionLabelAcross(100, kBaseFeetPerPixel);
  EXPECT_EQ(label, " 8'4\"");
  const int half = static_cast<int>(label.size() * 10 * 2.0) / 2;
  EXPECT_EQ(s.Pixel(200 - half, 180), kDrawingColour);
  EXPECT_EQ(s.Pixel(200 - half + 1, 180), 0);
  EXPECT_EQ(s.Pixel(200 + half, 180), kDrawingColour);
  const ViewPort inside{200 - half + 1, 168, 200 + half - 1, 192};
  EXPECT_EQ(s.Region(inside), LabelAlone(label, nullptr, 200, 180, inside, &paper.transform));
  EXPECT_EQ(s.Ink({0, 200, 639, 469}), 0) << "nothing down the side";
}

}  // namespace
}  // namespace rw
