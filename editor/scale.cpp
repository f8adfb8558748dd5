// Scale code and feet-per-pixel factors.
#include "editor/scale.h"

namespace rw {

int SaneScaleCode(int scale_code) {
  return (scale_code < kMinScaleCode || scale_code > kMaxScaleCode) ? kMinScaleCode : scale_code;
}

void ApplyScaleCode(Program& p) {
  p.scale.scale_code = SaneScaleCode(p.scale.scale_code);
  p.scale.feet_per_pixel_x = p.scale.scale_code * kBaseFeetPerPixel;
  p.scale.feet_per_pixel_y = p.scale.scale_code * kBaseFeetPerPixel;
  SetHeaderScaleCode(p.plan, p.scale.scale_code);
}

// The size screen arrives with its own change; until then a new plan keeps scale code 1.
void NewPlanSizeScreen(Program& p) {
  p.scale.scale_code = kMinScaleCode;
  ApplyScaleCode(p);
}

}  // namespace rw
