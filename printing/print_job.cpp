// The print job: the plan redrawn onto a printer page.
#include "printing/print_job.h"

namespace rw {

// Arrives with printing; until then Alt-P does nothing.
void PrintJob(Program&) {}

}  // namespace rw
