// Start-up: the display check and its requirement screen, the drawing screen that start
// graphics opens, and the operating-system version test.
#include "app/startup.h"

#include <gtest/gtest.h>

#include "drawing/screen_layout.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

// True when some pixel of the full-screen rectangle has the colour.
bool AnyPixel(const Scenario& s, const ViewPort& v, int colour) {
  for (int y = v.y1; y <= v.y2; ++y) {
    for (int x = v.x1; x <= v.x2; ++x) {
      if (s.Pixel(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(StartGraphics, DrawingScreenWithSeparatorAndPanes) {
  Scenario s({});
  s.RunEditor();
  ASSERT_TRUE(s.script_ended);
  const Program& p = s.program();
  EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_EQ(p.pc.background_colour, 15);
  for (int x = 0; x <= 639; x += 71) EXPECT_EQ(s.Pixel(x, 470), 1) << "separator at x=" << x;
  EXPECT_TRUE(AnyPixel(s, kHelpPane, 1)) << "F-1 = HELP";
  EXPECT_TRUE(AnyPixel(s, kSpeedPane, 1)) << "speed pane";
  EXPECT_EQ(s.Pixel(308 + 20, 472 + 3), 1) << "line-type sample";
  EXPECT_FALSE(AnyPixel(s, kReadoutPane, 1)) << "read-out blank";
  EXPECT_EQ(GetViewSettings(p.gfx), kDrawingArea);
  EXPECT_EQ(p.current_line_type, 0);
  // The cursor mark at the centre, strokes to the right and down.
  EXPECT_EQ(s.Pixel(319, 239), 1);
  EXPECT_EQ(s.Pixel(325, 239), 1);
  EXPECT_EQ(s.Pixel(319, 245), 1);
}

TEST(StartUp, VgaRequirementScreen) {
  struct Case {
    const char* name;
    int driver, mode;
    std::initializer_list<ScriptItem> keys;
    std::optional<int> exit_code;
  };
  const Case cases[] = {
      {"VGA shows nothing", VGA, VGAHi, {}, std::nullopt},
      {"EGA, Esc ends with 1", kEga, 0, {"x", key::Esc}, 1},
      {"EGA, Enter goes on", kEga, 0, {key::Enter}, std::nullopt},
  };
  for (const Case& c : cases) {
    Scenario s(c.keys);
    s.program().gfx.detected_driver = c.driver;
    s.program().gfx.detected_mode = c.mode;
    s.Run();
    EXPECT_EQ(s.exit_code, c.exit_code) << c.name;
    if (c.exit_code) {
      EXPECT_EQ(s.Text(22, 14, 28), "Thank you for using Roomwise") << c.name;
    } else {
      EXPECT_TRUE(s.script_ended) << c.name;
      // Past the check, start-up has gone on: no backdrop of the requirement screen left
      // where the main menu or the drawing screen is now.
      EXPECT_EQ(s.program().plan.records[0].kind, 11) << c.name;
    }
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
  }
}

TEST(StartUp, RequirementScreenTexts) {
  Scenario s({});
  s.program().gfx.detected_driver = kEga;
  s.program().gfx.detected_mode = 1;
  s.Run();
  ASSERT_TRUE(s.script_ended);
  const std::string title = " This program requires a 640x480 VGA mode ";
  const std::string driver = " The detected Video Graphics Driver is: 3";
  const std::string keys = " Esc returns to DOS.....Enter to Continue ";
  EXPECT_EQ(s.Text(20, 11, title.size()), title);
  EXPECT_EQ(s.Text(10, 16, driver.size()), driver);
  EXPECT_EQ(s.Char(51, 16), 176) << "no graph mode for a driver other than VGA";
  EXPECT_EQ(s.Text(20, 23, keys.size()), keys);
  EXPECT_EQ(s.Char(1, 1), 176) << "over the backdrop";
}

TEST(StartUp, DosVersionTest) {
  struct Case {
    int major, minor;
    bool passes;
  };
  for (const Case& c : {Case{3, 10, true}, Case{3, 30, true}, Case{5, 0, true}, Case{3, 0, false},
                        Case{2, 11, false}, Case{3, 9, false}, Case{4, 0, true}}) {
    Dos d;
    d.version_major = c.major;
    d.version_minor = c.minor;
    EXPECT_EQ(DosVersionTest(d), c.passes) << c.major << "." << c.minor;
  }
}

}  // namespace
}  // namespace rw
