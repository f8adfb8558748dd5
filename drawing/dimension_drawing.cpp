// Dimension drawing.
#include "drawing/dimension_drawing.h"

namespace rw {

// Arrives with the dimension tool; until then a dimension element draws nothing.
void DrawDimension(const Pen&, int, int, int, int, int, const ScaleState&) {}

}  // namespace rw
