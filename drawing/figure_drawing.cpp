// Drawing of the furniture and fixture figures in their four rotations.
#include "drawing/figure_drawing.h"

namespace rw {

// Arrives with the figure catalogue; until then figure elements draw nothing.
void DrawFigure(const Pen&, int, int, int, int, const ScaleState&) {}

}  // namespace rw
