// Text fitting on a printer page, handed to the printer kit.
#include "drawing/text_fitting.h"

#include "platform/printer/printer_kit.h"

namespace rw {

void FitTextToPage(const Pen& pen, int height, int width, std::string_view sample) {
  if (pen.transform.printing) FitText(pen.gfx, height, width, sample);
}

}  // namespace rw
