// The graphics screen's layout: the drawing area and the panes of the status strip
// below it, each a viewport in full-screen coordinates.
#pragma once

#include "platform/graphics/graphics_device.h"

namespace rw {

// The drawing colour of every plan element; colour 0 erases.
inline constexpr int kDrawingColour = 1;
// What colour 0 shows on the drawing screen: white.
inline constexpr int kDrawingBackground = 15;

inline constexpr ViewPort kDrawingArea{0, 0, 639, 469, true};
inline constexpr int kSeparatorY = 470;
inline constexpr ViewPort kStatusStrip{0, 472, 639, 479, true};
inline constexpr ViewPort kReadoutPane{0, 472, 308, 479, true};
inline constexpr ViewPort kLineTypePane{308, 472, 430, 479, true};
inline constexpr ViewPort kHelpPane{430, 472, 530, 479, true};
inline constexpr ViewPort kSpeedPane{530, 472, 639, 479, true};
// Where pane texts start, inside the pane: (pane height - 2) div 2.
inline constexpr int kPaneTextY = 2;

inline void SetViewPort(GraphicsDevice& g, const ViewPort& v) {
  SetViewPort(g, v.x1, v.y1, v.x2, v.y2, v.clip);
}

// Blanks a pane (or the whole strip) and leaves the viewport in force as it was.
inline void ClearPane(GraphicsDevice& g, const ViewPort& pane) {
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, pane);
  ClearViewPort(g);
  SetViewPort(g, saved);
}

// Selects the small font at size 4, left-justified and vertically centred: the pane text.
inline void SelectPaneFont(GraphicsDevice& g) {
  SetTextStyle(g, kSmallFont, kHorizDir, 4);
  SetTextJustify(g, kLeftText, kCentreText);
}

}  // namespace rw
