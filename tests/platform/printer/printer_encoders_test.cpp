// Printer pages through CloseGraph, read back with the test's own PCL and ESC/P readers:
// every dot of the page lands where it belongs on the paper, at each driver's resolution.
#include "platform/printer/printer_encoders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_device.h"
#include "platform/printer/printer_port.h"
#include "tests/support/printer_readers.h"

namespace rw {
namespace {

using test::PaperDots;

struct Driver {
  const char* name;
  int mode;
  int dpi_x, dpi_y;          // across and down the page
  bool compression = false;  // ROOMWISE_PCL_COMPRESSION set
};
const Driver kDrivers[] = {
    {"EP9PIN", 17, 144, 120},    {"EP24PIN", 16, 180, 180},     {"HPLJ2", 16, 75, 75},
    {"HPLJ2", 18, 150, 150},     {"HPLJ2", 2, 150, 150},        {"EP24PIN", 0, 180, 180},
    {"HPLJ2", 16, 75, 75, true}, {"HPLJ2", 18, 150, 150, true},
};

std::string CaseName(const Driver& d) {
  return std::string(d.name) + " mode " + std::to_string(d.mode) +
         (d.compression ? " compressed" : "");
}

// A printer page opened on its own device, printing into memory.
struct Page {
  GraphicsDevice g;
  std::string printed;
  std::vector<uint8_t> drawn;  // the page's dots as CloseGraph got them
  int width = 0, height = 0;
  bool landscape = false;

  explicit Page(const Driver& d) {
    g.printer.capture = &printed;
    g.printer.environment = [d](std::string_view name) -> std::optional<std::string> {
      if (d.compression && name == kPclCompressionVariable) return "1";
      return std::nullopt;
    };
    int driver = InstallUserDriver(g, d.name), mode = d.mode;
    InitGraph(g, driver, mode, "");
    width = GetMaxX(g) + 1;
    height = GetMaxY(g) + 1;
    landscape = (d.mode & 16) != 0;
  }
  void Print() {
    drawn = g.surface.page_pixels;
    CloseGraph(g);
  }
  // Where page dot (x, y) lies on the paper: a landscape page's top runs down the
  // paper's left edge, its right edge along the paper's top.
  std::pair<int, int> OnPaper(int x, int y) const {
    return landscape ? std::pair{y, width - 1 - x} : std::pair{x, y};
  }
  PaperDots Expected() const {
    PaperDots dots;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (drawn[size_t(y) * width + x]) dots.insert(OnPaper(x, y));
      }
    }
    return dots;
  }
};

bool IsLaser(const Driver& d) { return std::string(d.name) == "HPLJ2"; }

// Reads what the page printed, checking the language's frame on the way.
PaperDots Decode(const Driver& d, const std::string& bytes, const Page& page) {
  const std::string name = CaseName(d);
  const int paper_width = page.landscape ? page.height : page.width;
  if (IsLaser(d)) {
    const test::PclPage pcl = test::ReadPcl(bytes);
    EXPECT_EQ(pcl.error, "") << name;
    EXPECT_TRUE(pcl.reset) << name;
    EXPECT_EQ(pcl.dpi, d.dpi_x) << name;
    EXPECT_EQ(pcl.raster_width, paper_width) << name;
    EXPECT_EQ(pcl.orientation, 0) << name << ": the page is turned before it is sent";
    EXPECT_LE(pcl.rows, page.landscape ? page.width : page.height) << name;
    EXPECT_TRUE(pcl.raster_ended) << name;
    EXPECT_EQ(pcl.form_feeds, 1) << name;
    // Unencoded rows unless the printer is said to take compression: a LaserJet II knows
    // no other.
    for (const int mode : pcl.compressions) {
      EXPECT_TRUE(d.compression ? mode == 2 || mode == 3 : mode == 0) << name << ": mode " << mode;
    }
    EXPECT_EQ(bytes.back(), '\f') << name;
    return pcl.dots;
  }
  const bool nine = std::string(d.name) == "EP9PIN";
  const int units = nine ? 216 : 180;
  const test::EscPPage escp = test::ReadEscP(bytes, units);
  EXPECT_EQ(escp.error, "") << name;
  EXPECT_TRUE(escp.reset) << name;
  EXPECT_EQ(escp.form_feeds, 1) << name;
  EXPECT_EQ(bytes.back(), '\f') << name;
  if (!escp.densities.empty()) {
    EXPECT_EQ(escp.densities, (std::set<int>{nine ? 1 : 39})) << name;
  }
  EXPECT_LE(escp.widest_line, paper_width) << name;
  // The head's grid: 120 dots an inch along its line and 144 rows an inch (9 pin), or
  // 180 by 180.
  const int rows_per_inch = nine ? 144 : 180;
  return test::EscPRows(escp, units, rows_per_inch);
}

TEST(PrinterEncoders, EveryDotOfAPageLandsWhereItBelongs) {
  for (const Driver& d : kDrivers) {
    Page page(d);
    const std::string name = CaseName(d);
    ASSERT_EQ(GraphResult(page.g), kGraphOk) << name;
    const int w = page.width, h = page.height;
    // A thin line, a thick one, a rectangle, an oval, text; then ink taken away again.
    Line(page.g, w / 10, h / 8, w / 2, h / 8);
    SetLineStyle(page.g, kSolidLn, 0, kThickWidth);
    Line(page.g, w / 3, h / 4, w / 3, h / 2);
    SetLineStyle(page.g, kSolidLn, 0, kNormWidth);
    Rectangle(page.g, w / 2, h / 2, w - 5, h - 5);
    Ellipse(page.g, w / 4, 3 * h / 4, 0, 360, w / 9, h / 9);
    SetTextStyle(page.g, kSmallFont, kHorizDir, 8);
    OutTextXY(page.g, w / 2 + 10, h / 2 + 10, "KITCHEN 12' x 14'");
    SetColor(page.g, 0);
    Line(page.g, w / 4, h / 8, w / 3, h / 8);  // colour 0 takes part of the thin line away
    SetColor(page.g, 1);
    SetViewPort(page.g, w / 2 + 20, h / 2 - 10, w / 2 + 60, h / 2 + 10, true);
    ClearViewPort(page.g);  // and a cleared viewport a piece of the rectangle
    SetViewPort(page.g, 0, 0, w - 1, h - 1, true);
    page.Print();
    EXPECT_EQ(page.g.printer.last_outcome, PageOutcome::Printed) << name;
    EXPECT_EQ(page.g.printer.last_page_bytes, page.printed.size()) << name;

    const PaperDots dots = Decode(d, page.printed, page);
    EXPECT_EQ(dots, page.Expected()) << name;

    auto inked = [&](int x, int y) { return dots.count(page.OnPaper(x, y)) == 1; };
    EXPECT_TRUE(inked(w / 10, h / 8)) << name << ": the thin line's start";
    EXPECT_TRUE(inked(w / 2, h / 8)) << name << ": the thin line's end";
    EXPECT_FALSE(inked(w / 10, h / 8 - 1)) << name << ": the thin line is one dot";
    EXPECT_FALSE(inked(w / 10, h / 8 + 1)) << name << ": the thin line is one dot";
    EXPECT_FALSE(inked((w / 4 + w / 3) / 2, h / 8)) << name << ": colour 0 removed ink";
    EXPECT_FALSE(inked(w / 2 + 40, h / 2)) << name << ": the cleared viewport is blank";
    EXPECT_TRUE(inked(w / 2 + 80, h / 2)) << name << ": the rest of the rectangle prints";
    const int y = (h / 4 + h / 2) / 2;
    int across = 0;
    for (int x = w / 3 - 5; x <= w / 3 + 5; ++x) across += inked(x, y);
    EXPECT_EQ(across, 3) << name << ": a thick line stays 3 dots wide";
    EXPECT_TRUE(inked(w / 3 - 1, y) && inked(w / 3 + 1, y)) << name;
  }
}

TEST(PrinterEncoders, AnEmptyPagePrintsBlank) {
  for (const Driver& d : kDrivers) {
    Page page(d);
    page.Print();
    const std::string name = CaseName(d);
    EXPECT_TRUE(Decode(d, page.printed, page).empty()) << name;
    EXPECT_LT(page.printed.size(), 100u) << name << ": a blank page is only its frame";
  }
}

// A mostly blank page: a line across the page near its bottom edge, which on the paper is
// the far end of every pass, and a dot near the top. Each pass carries its few dots and
// the move to them, not the blank columns from the margin (sent, they came to 180 KB on
// 9 pins and 340 KB on 24).
TEST(PrinterEncoders, AMostlyBlankDotMatrixPageCarriesLittleMoreThanItsDots) {
  const struct {
    Driver driver;
    size_t most;  // bytes
  } cases[] = {{kDrivers[0], 20000}, {kDrivers[1], 3000}};
  for (const auto& c : cases) {
    Page page(c.driver);
    Line(page.g, 0, page.height - 10, page.width - 1, page.height - 10);
    PutPixel(page.g, page.width / 2, 5, 1);
    PutPixel(page.g, page.width / 3, page.height / 2, 1);  // a gap in the middle of a pass
    page.Print();
    const std::string name = CaseName(c.driver);
    EXPECT_EQ(Decode(c.driver, page.printed, page), page.Expected()) << name;
    EXPECT_LE(page.printed.size(), c.most) << name;
  }
}

TEST(PrinterEncoders, DotsSitAtTheirDistanceFromTheTopOfTheSheet) {
  // One inch and five inches down the paper: the page's right edge is the paper's top.
  for (const Driver& d : kDrivers) {
    if ((d.mode & 16) == 0) continue;
    Page page(d);
    const std::string name = CaseName(d);
    PutPixel(page.g, page.width - 1 - d.dpi_x, 0, 1);
    PutPixel(page.g, page.width - 1 - 5 * d.dpi_x, page.height - 1, 1);
    page.Print();
    if (IsLaser(d)) {
      const test::PclPage pcl = test::ReadPcl(page.printed);
      EXPECT_EQ(pcl.dots, (PaperDots{{0, d.dpi_x}, {page.height - 1, 5 * d.dpi_x}})) << name;
      EXPECT_EQ(pcl.cursor_y_units, 75) << name << ": a quarter inch in 1/300";
      continue;
    }
    const int units = std::string(d.name) == "EP9PIN" ? 216 : 180;
    const test::EscPPage escp = test::ReadEscP(page.printed, units);
    const std::set<std::pair<int, int>> expected{{0, units}, {page.height - 1, 5 * units}};
    EXPECT_EQ(escp.dots_at_units, expected) << name << ": feed positions in 1/" << units;
    EXPECT_EQ(escp.widest_line, page.height) << name << ": a line stops at its last dot";
  }
}

TEST(PrinterEncoders, NinePinOddRowsComeFromTheirOwnPass) {
  // Rows 1/144 inch apart; the head's pins are 1/72 apart, so two passes fill a band.
  const Driver nine = kDrivers[0];
  Page page(nine);
  for (int row = 0; row < 4; ++row) PutPixel(page.g, page.width - 1 - row, 10, 1);
  page.Print();
  const test::EscPPage escp = test::ReadEscP(page.printed, 216);
  EXPECT_EQ(escp.dots_at_units, (std::set<std::pair<int, int>>{{10, 0}, {10, 2}, {10, 3}, {10, 5}}))
      << "even rows at 3/216 steps, odd rows 2/216 below them";
}

TEST(PrinterEncoders, PackBitsRoundTrips) {
  std::vector<uint8_t> mixed;
  for (int i = 0; i < 700; ++i) mixed.push_back(uint8_t(i % 7 < 3 ? 0xFF : (i * 37) & 0xFF));
  const struct {
    const char* name;
    std::vector<uint8_t> row;
    size_t most;  // bytes it may take packed
  } cases[] = {
      {"one byte", {0x5A}, 2},
      {"two alike", {7, 7}, 3},
      {"three alike", {7, 7, 7}, 2},
      {"a run of 128", std::vector<uint8_t>(128, 0xF0), 2},
      {"a run of 129", std::vector<uint8_t>(129, 0xF0), 4},
      {"a run of 400", std::vector<uint8_t>(400, 0x0F), 8},
      {"literal then run", {1, 2, 3, 4, 9, 9, 9, 9, 9}, 7},
      {"no two alike",
       [] {
         std::vector<uint8_t> r;
         for (int i = 0; i < 300; ++i) r.push_back(uint8_t(i * 7 + 1));
         return r;
       }(),
       303},
      {"mixed", mixed, 700 + 700 / 128 + 2},
  };
  for (const auto& c : cases) {
    std::string packed;
    PackBits(c.row.data(), c.row.size(), packed);
    EXPECT_LE(packed.size(), c.most) << c.name;
    std::vector<uint8_t> back = test::UnpackBitsRow(packed);
    back.resize(c.row.size(), 0);  // the reader drops trailing zero bytes
    EXPECT_EQ(back, c.row) << c.name;
  }
}

}  // namespace
}  // namespace rw
