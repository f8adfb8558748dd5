// The square-footage tool: rectangular areas measured and totalled.
#include "editor/square_footage.h"

namespace rw {

// Arrives with its own change; until then [ and ] do nothing.
void SquareFootageTool(Program&) {}

}  // namespace rw
