// The printer model table (see printer_models.h). The base modes are landscape (bit 4)
// with the variant that picks the resolution; the port's bits are added by printer setup.
#include "settings/printer_models.h"

#include <algorithm>

namespace rw {

namespace {

// 144 x 120 dpi and 180 x 180 dpi.
constexpr PrinterModelMode kNinePinModes[] = {{17, "", "", std::nullopt}};
constexpr PrinterModelMode kTwentyFourPinModes[] = {{16, "", "", std::nullopt}};
// 75 and 150 dpi on letter paper. Their factors are stored: they have always been a
// little under dpi / 64 (75 / 64 is 1.171875), and pages stay as they were printed.
constexpr PrinterModelMode kLaserModes[] = {
    {16, " 75 dpi", "75 Dpi", 1.17},
    {18, " 150 dpi", "150 Dpi", 2.34},
};
#ifndef ROOMWISE_NO_PRINT_SYSTEM  // the page's build has no print system to offer
// The page as the export draws it: the laser's at 150 dpi, landscape.
constexpr PrinterModelMode kPrintSystemModes[] = {{16, "", "", kLaserModes[1].page_factor}};
#endif

constexpr PrinterModel kModels[] = {
    {kDriverEp9Pin, &kNinePinDriver, "Epson/IBM 9 pin dot matrix & compatibles ",
     "Dot Matrix 9 pin", kNinePinModes},
    {kDriverEp24Pin, &kTwentyFourPinDriver, "Epson/IBM 24 pin dot matrix & compatibles ",
     "DotMatrix 24 pin", kTwentyFourPinModes},
    {kDriverHplj2, &kLaserDriver, "HP LaserJet/DeskJet & compatibles ", "Laser Jet", kLaserModes},
#ifndef ROOMWISE_NO_PRINT_SYSTEM
    {kDriverPrintSystem, nullptr, "Print system (any printer of this desktop) ", "Print system",
     kPrintSystemModes},
#endif
};

// The screen's pixels to an inch of paper.
constexpr double kScreenPixelsPerInch = 64;

}  // namespace

std::span<const PrinterModel> PrinterModels() { return kModels; }

const PrinterModel* FindPrinterModel(uint8_t driver_setting) {
  for (const PrinterModel& model : kModels) {
    if (model.setting == driver_setting) return &model;
  }
  return nullptr;
}

const PrinterModel& PrinterModelOf(uint8_t driver_setting) {
  const PrinterModel* model = FindPrinterModel(driver_setting);
  return model != nullptr ? *model : *FindPrinterModel(PrinterSettings{}.driver);
}

const PrinterModelMode& PrinterModeOf(const PrinterModel& model, uint8_t resolution_setting) {
  const size_t n = std::clamp<size_t>(resolution_setting, 1, model.modes.size());
  return model.modes[n - 1];
}

size_t ResolutionSettings() {
  size_t most = 1;
  for (const PrinterModel& model : kModels) most = std::max(most, model.modes.size());
  return most;
}

PageFactors ModePageFactors(const PrinterModel& model, const PrinterModelMode& mode) {
  if (mode.page_factor) return {*mode.page_factor, *mode.page_factor};
  const PrinterPageGeometry page = PageGeometry(*model.driver, mode.base_mode);
  return {page.dpi_x / kScreenPixelsPerInch, page.dpi_y / kScreenPixelsPerInch};
}

}  // namespace rw
