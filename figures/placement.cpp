// The figure picker and the placement of a chosen figure.
#include "figures/placement.h"

namespace rw {

// Arrives with the figures; until then Alt-F does nothing.
void InsertFigure(Program&) {}

}  // namespace rw
