// Line types and the line-type pane.
#include "drawing/line_types.h"

#include "drawing/screen_layout.h"

namespace rw {

void SetLineStyleForType(GraphicsDevice& g, int line_type) {
  switch (line_type) {
    case kLineSolidThin:
      SetLineStyle(g, kSolidLn, 0, kNormWidth);
      break;
    case kLineSolidThick:
      SetLineStyle(g, kSolidLn, 0, kThickWidth);
      break;
    case kLineDotted:
      SetLineStyle(g, kDottedLn, 0, kNormWidth);
      break;
    default:
      break;
  }
}

void LineTypeSetter(GraphicsDevice& g, int line_type) {
  // Rejected before the pane is touched, so a stray value leaves the old sample standing.
  if (line_type < kLineSolidThin || line_type > kLineDotted) return;
  SetLineStyleForType(g, line_type);
  // Inside the pane's viewport the clearing stays within the pane and the sample's coordinates
  // count from its corner. Copy mode and the new line style remain in force afterwards.
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, kLineTypePane);
  ClearViewPort(g);
  SetWriteMode(g, kCopyPut);
  Line(g, 20, 3, 102, 3);
  SetViewPort(g, saved);
}

}  // namespace rw
