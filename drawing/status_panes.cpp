// The speed and help panes and the drawing screen's layout.
#include "drawing/status_panes.h"

#include <cstdio>

#include "drawing/line_types.h"
#include "drawing/screen_layout.h"

namespace rw {

namespace {

// Formats a real right-aligned with one decimal, at least width characters.
std::string Fixed1(double v, int width) {
  char buf[32];
  // The width is only a minimum: 1.0 in 4 characters gets one leading space, while a longer number
  // widens the text.
  std::snprintf(buf, sizeof buf, "%*.1f", width, v);
  return buf;
}

}  // namespace

std::string SpeedPaneText(int scale_code, int speed) {
  if (speed == 0) return "Speed " + std::to_string(scale_code) + " in";
  // A step is speed + 1 pixels of scale_code inches each, and 12 inches make a foot: scale code 2
  // at speed 5 gives 2 * 6 / 12, shown as 1.0 ft.
  return "Speed " + Fixed1(scale_code * (speed + 1) / 12.0, 4) + " ft";
}

void ShowSpeedPane(GraphicsDevice& g, int scale_code, int speed) {
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kSpeedPane);
  // Cleared first, because a shorter text would leave the end of the previous one standing.
  ClearViewPort(g);
  SelectPaneFont(g);
  MoveTo(g, 0, kPaneTextY);
  OutText(g, SpeedPaneText(scale_code, speed));
  SetViewPort(g, saved);
}

void ShowHelpPane(GraphicsDevice& g) {
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kHelpPane);
  SelectPaneFont(g);
  MoveTo(g, 2, kPaneTextY);
  OutText(g, "F-1 = HELP");
  SetViewPort(g, saved);
  // These stay set after the call: the caller gets the viewport back as it was, but the colours
  // become the drawing screen's, whatever they were before.
  SetColor(g, kDrawingColour);
  SetBkColor(g, kDrawingBackground);
}

std::string LabelledNumberText(double value) {
  char number[64];
  std::snprintf(number, sizeof number, "%8.2f", value);
  return number;
}

void ShowLabelledNumber(GraphicsDevice& g, std::string_view label, double value) {
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kReadoutPane);
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  ClearViewPort(g);
  SetTextJustify(g, kLeftText, kCentreText);
  MoveTo(g, 0, kPaneTextY);
  OutText(g, std::string(label) + LabelledNumberText(value));
  SetViewPort(g, saved);
}

void RestoreStatusPanes(GraphicsDevice& g, int scale_code, int speed, int line_type) {
  ShowSpeedPane(g, scale_code, speed);
  ShowHelpPane(g);
  LineTypeSetter(g, line_type);
}

void LayOutDrawingScreen(GraphicsDevice& g, int scale_code, int speed) {
  SetActivePage(g, 0);
  SetVisualPage(g, 0);
  SetWriteMode(g, kCopyPut);
  SetColor(g, kDrawingColour);
  SetBkColor(g, kDrawingBackground);
  // Drawn before the drawing area becomes the viewport: that area clips at y 469, so the separator
  // at 470 would be cut away.
  Line(g, 0, kSeparatorY, GetMaxX(g), kSeparatorY);
  // Set before the panes are shown, because each pane saves the viewport it finds and puts it
  // back, which leaves the drawing area in force.
  SetViewPort(g, kDrawingArea);
  ShowSpeedPane(g, scale_code, speed);
  ShowHelpPane(g);
  LineTypeSetter(g, kLineSolidThin);
}

}  // namespace rw
