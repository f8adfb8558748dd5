// The seam for the printer kit's text fitting.
#include "drawing/text_fitting.h"

namespace rw {

void FitTextToPage(const Pen&, int, int, std::string_view) {}

}  // namespace rw
