// Drawing of the furniture and fixture figures in their four rotations.
#include "figures/figure_drawing.h"

namespace rw {

// Arrives with the figure catalogue; until then figure elements draw nothing.
void DrawFigure(Program&, int, int, int, int) {}

}  // namespace rw
