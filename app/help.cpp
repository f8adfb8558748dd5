// The help screens over the drawing.
#include "app/help.h"

namespace rw {

// Arrives with the help screens; until then F1 does nothing.
void HelpScreen(Program&) {}

}  // namespace rw
