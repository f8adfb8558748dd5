// The measured-line read-out: the distance from the line anchor in feet and inches.
#include "editor/readout.h"

namespace rw {

// The read-out arrives with the plan scale; until then the pane stays blank.
void ShowReadout(Program&) {}
void ClearReadout(Program&) {}

}  // namespace rw
