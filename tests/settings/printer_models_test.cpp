// The printer models, walked row by row: each model's setting names it alone, and each
// of its modes opens a landscape page of the kit's driver on which the screen, at the
// mode's page factors, comes out 10 inches across, printed in the driver's language with
// every dot where the factors put it.
#include "settings/printer_models.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "drawing/print_transform.h"
#include "platform/graphics/graphics_device.h"
#include "tests/support/printed_page.h"

namespace rw {
namespace {

TEST(PrinterModels, EveryModePrintsTheScreenOnItsDriversPageAtItsFactors) {
  std::set<uint8_t> settings;
  for (const PrinterModel& model : PrinterModels()) {
    const std::string model_name = "setting " + std::to_string(model.setting);
    EXPECT_TRUE(settings.insert(model.setting).second) << model_name << ": one model each";
    EXPECT_EQ(ValidPrinterSettings({model.setting, kPortLpt1, 1}).driver, model.setting)
        << model_name;
    EXPECT_EQ(&PrinterModelOf(model.setting), &model) << model_name;
    ASSERT_FALSE(model.modes.empty()) << model_name;
    // The print system has no page of the kit: its page is the export's (print_job_test).
    if (model.UsesPrintSystem()) continue;
    for (uint8_t resolution = 1; resolution <= model.modes.size(); ++resolution) {
      const PrinterModelMode& mode = model.modes[resolution - 1];
      const std::string name = std::string(model.driver->name) + " mode " +
                               std::to_string(mode.base_mode) + " (" + model_name + ")";
      EXPECT_EQ(&PrinterModeOf(model, resolution), &mode) << name;
      EXPECT_LE(resolution, ResolutionSettings()) << name << ": a setting that loads";
      EXPECT_EQ(model.ChoosesResolution(), !mode.label.empty()) << name << ": its label";
      EXPECT_EQ(mode.base_mode & ~(16 | 7), 0) << name << ": the port's bits are the port's";

      GraphicsDevice g;
      std::string printed;
      g.printer.capture = &printed;
      int driver = InstallUserDriver(g, model.driver->name), page_mode = mode.base_mode;
      InitGraph(g, driver, page_mode, "");
      ASSERT_EQ(GraphResult(g), kGraphOk) << name;
      const PrinterPageGeometry page = PageGeometry(*model.driver, mode.base_mode);
      ASSERT_EQ(GetMaxX(g) + 1, page.width) << name;
      ASSERT_EQ(GetMaxY(g) + 1, page.height) << name;
      EXPECT_TRUE(page.landscape) << name;

      // Dots per inch / 64, or a little under it where the mode keeps a stored factor.
      const PageFactors f = ModePageFactors(model, mode);
      for (const auto& [axis, factor, dpi] : {std::tuple{"across", f.horizontal, page.dpi_x},
                                              std::tuple{"down", f.vertical, page.dpi_y}}) {
        if (mode.page_factor) {
          EXPECT_LE(factor, dpi / 64.0) << name << " " << axis;
          EXPECT_GT(factor, dpi / 64.0 * 0.99) << name << " " << axis;
        } else {
          EXPECT_EQ(factor, dpi / 64.0) << name << " " << axis;
        }
      }

      // The drawing area's corners and the caption's place, read back from the bytes.
      const PrintTransform t{
          .printing = true, .page_factor_x = f.horizontal, .page_factor_y = f.vertical};
      const std::pair<int, int> points[] = {{0, 0}, {639, 469}, {320, 485}};
      for (const auto& [x, y] : points) PutPixel(g, PageX(t, x), PageY(t, y), 1);
      CloseGraph(g);
      const test::PrintedPage paper =
          test::ReadPrintedPage(printed, model.driver->name, mode.base_mode);
      EXPECT_EQ(paper.error, "") << name;
      EXPECT_EQ(paper.dots.size(), std::size(points)) << name;
      for (const auto& [x, y] : points) {
        EXPECT_TRUE(paper.Inked(PageX(t, x), PageY(t, y))) << name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace rw
