// Stud framing.
#include "drawing/framing.h"

namespace rw {

// Arrives with the shape tools; until then a framing element draws nothing.
void DrawFraming(const Pen&, int, int, int, int, const ScaleState&) {}

}  // namespace rw
