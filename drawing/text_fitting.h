// Fitting a label's stroked font to a printer page. The printer kit owns the real
// fitting (the text height in device pixels, the width corrected for the pixel aspect);
// this is where the drawings ask for it.
#pragma once

#include <string_view>

#include "drawing/element_drawer.h"

namespace rw {

// Sizes the current stroked font so that `sample` is `height` device pixels tall and no
// wider than `width`. Only a printing pen fits; on the screen the font stays as it is.
void FitTextToPage(const Pen& pen, int height, int width, std::string_view sample);

}  // namespace rw
