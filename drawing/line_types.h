// The three line types (solid thin, solid thick, dotted) and the line-type setter that
// puts a type's style in force and shows its sample in the line-type pane.
#pragma once

#include "platform/graphics/graphics_device.h"

namespace rw {

inline constexpr int kLineSolidThin = 0;
inline constexpr int kLineSolidThick = 1;
inline constexpr int kLineDotted = 2;

// Puts the line style of a type in force without touching the pane; other values do nothing.
void SetLineStyleForType(GraphicsDevice& g, int line_type);
// The line-type setter: the style of the type, and its sample in the line-type pane.
void LineTypeSetter(GraphicsDevice& g, int line_type);

}  // namespace rw
