// Dimension drawing. The inches come from the fraction of a foot through hundredths, as
// the read-out measures, so a whole number of scale-code inches comes out just above it.
#include "drawing/dimension_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "drawing/scale.h"
#include "drawing/text_fitting.h"

namespace rw {

namespace {

// v in decimal, right-aligned in at least width characters (as printf's %*ld): every
// dimension of every redraw formats its label, and printf's parsing was most of the cost.
std::string Format(long v, int width = 0) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  const int length = static_cast<int>(end - digits);
  std::string text(static_cast<size_t>(std::max(width - length, 0)), ' ');
  text.append(digits, static_cast<size_t>(length));
  return text;
}

// A step from the start toward the end: forward when the end lies beyond the start.
int TowardEnd(int start, int end, int step) { return start < end ? step : -step; }

// Half the extent from the start toward the end (the start itself when they meet).
int Midpoint(int start, int end) {
  return start + TowardEnd(start, end, std::abs(start - end) / 2);
}

// While printing, the label's font is fitted to the height and width of an "M" on the page.
void FitLabel(const Pen& pen) {
  const PrintTransform& t = pen.transform;
  if (!t.printing) return;
  GraphicsDevice& g = pen.gfx;
  FitTextToPage(pen, static_cast<int>(std::lround(TextHeight(g, "M") * t.page_factor_y)),
                static_cast<int>(std::lround(TextWidth(g, "M") * t.page_factor_x)), "M");
}

}  // namespace

std::string DimensionLabelAcross(int length, double feet_per_pixel) {
  const FeetAndInches m = MeasureFeetAndInches(length, feet_per_pixel);
  std::string text = Format(m.whole_feet, 2) + "'";
  if (std::trunc(m.inches) >= 1) text += Format(std::lround(m.inches)) + "\"";
  return text;
}

DownLabel DimensionLabelDown(int length, double feet_per_pixel) {
  const FeetAndInches m = MeasureFeetAndInches(length, feet_per_pixel);
  DownLabel label{Format(m.whole_feet) + "'", ""};
  const long inches = static_cast<long>(std::trunc(m.inches));
  if (inches >= 1) label.inches = Format(inches) + "\"";
  return label;
}

void DimensionTextAcross(const Pen& pen, int mid_x, int x1, int y, int x2, int length,
                         double feet_per_pixel) {
  GraphicsDevice& g = pen.gfx;
  const PrintTransform& t = pen.transform;
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  SetTextJustify(g, kCentreText, kCentreText);
  const std::string text = DimensionLabelAcross(length, feet_per_pixel);
  const int gap =
      t.printing ? static_cast<int>(text.size() * 10 * t.page_factor_x) : TextWidth(g, text + "M");
  const int half = TowardEnd(x1, x2, gap / 2);
  Line(g, x1, y, mid_x - half, y);
  Line(g, mid_x + half, y, x2, y);
  FitLabel(pen);
  OutTextXY(g, mid_x, y, text);
}

void DimensionTextDown(const Pen& pen, int mid_y, int y1, int x, int y2, int length,
                       double feet_per_pixel) {
  GraphicsDevice& g = pen.gfx;
  const PrintTransform& t = pen.transform;
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  const DownLabel label = DimensionLabelDown(length, feet_per_pixel);
  const int gap = t.printing ? static_cast<int>(30 * t.page_factor_y) : 3 * TextHeight(g, "M");
  const int half = TowardEnd(y1, y2, gap / 2);
  Line(g, x, y1, x, mid_y - half);
  Line(g, x, mid_y + half, x, y2);
  FitLabel(pen);
  if (label.inches.empty()) {
    SetTextJustify(g, kCentreText, kCentreText);
    OutTextXY(g, x, mid_y, label.feet);
  } else {
    SetTextJustify(g, kCentreText, kBottomText);
    OutTextXY(g, x, mid_y, label.feet);
    SetTextJustify(g, kCentreText, kTopText);
    OutTextXY(g, x, mid_y, label.inches);
  }
}

void DrawDimension(const Pen& pen, int x1, int y1, int x2, int y2, const ElementRecord& stored,
                   int scale_code) {
  GraphicsDevice& g = pen.gfx;
  const int stored_across = std::abs(stored.x1 - stored.x2);
  const int stored_down = std::abs(stored.y1 - stored.y2);
  if (stored_across > stored_down) {
    Line(g, x1, y1 - kDimensionTick, x1, y1 + kDimensionTick);
    Line(g, x2, y1 - kDimensionTick, x2, y1 + kDimensionTick);
    DimensionTextAcross(pen, Midpoint(x1, x2), x1, y1, x2, stored_across, FeetPerPixel(scale_code));
  } else {
    Line(g, x1 - kDimensionTick, y1, x1 + kDimensionTick, y1);
    Line(g, x1 - kDimensionTick, y2, x1 + kDimensionTick, y2);
    DimensionTextDown(pen, Midpoint(y1, y2), y1, x1, y2, stored_down, FeetPerPixel(scale_code));
  }
}

}  // namespace rw
