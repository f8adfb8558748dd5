// Start-up: the display check and its requirement screen, the drawing screen that start
// graphics opens, and the operating-system version test.
#include <gtest/gtest.h>

#include <string>

#include "drawing/screen_layout.h"
#include "plan/plan_store.h"
#include "session/graphics_screen.h"
#include "tests/support/records.h"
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
      {"VGA shows nothing", kVga, kVgaHi, {}, std::nullopt},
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

// `roomwise HOUSE.PLN` leaves the program as the main menu's load of that file does: the
// same plan, name, scale, screen, cursor and close-button keys, whatever the case of the
// name on disk. The command line hands over the name in upper case.
TEST(StartUpWithPlan, LeavesTheProgramAsTheMenusLoadDoes) {
  const std::string plan = test::PlanFileBytes({
      test::MakeRecord(13, 0, 0, 0, 0),
      test::MakeRecord(kKindLine, 10, 20, 200, 20, 1),
      test::MakeRecord(kKindText, 40, 60, 120, 60, 0, "Hall"),
      test::MakeRecord(FigureKind(0, 2), 300, 200, 300, 200),
      test::MakeRecord(kKindEndMarker, 0, 0, 0, 0),
  });
  for (const char* on_disk : {"HOUSE.PLN", "house.pln"}) {
    Scenario menu({"2", "house", key::Enter});
    menu.dir().write(on_disk, plan);
    menu.Run();
    Scenario direct({});
    direct.dir().write(on_disk, plan);
    direct.RunWithPlan("HOUSE.PLN");
    ASSERT_TRUE(menu.script_ended) << on_disk;
    ASSERT_TRUE(direct.script_ended) << on_disk;
    const Program& a = menu.program();
    const Program& b = direct.program();
    EXPECT_EQ(b.pc.display_mode, DisplayMode::Graphics) << on_disk;
    EXPECT_EQ(b.plan.next_slot, 4) << on_disk;
    EXPECT_EQ(HeaderScaleCode(b.plan), 3) << on_disk;
    EXPECT_EQ(b.plan.records, a.plan.records) << on_disk;
    EXPECT_EQ(b.plan.next_slot, a.plan.next_slot) << on_disk;
    EXPECT_EQ(b.plan.plan_present, a.plan.plan_present) << on_disk;
    EXPECT_EQ(b.current_plan_name, "HOUSE") << on_disk;
    EXPECT_EQ(b.current_plan_name, a.current_plan_name) << on_disk;
    EXPECT_EQ(HeaderScaleCode(b.plan), HeaderScaleCode(a.plan)) << on_disk;
    EXPECT_EQ(b.cursor.x, a.cursor.x) << on_disk;
    EXPECT_EQ(b.cursor.y, a.cursor.y) << on_disk;
    EXPECT_EQ(b.cursor.speed, a.cursor.speed) << on_disk;
    EXPECT_EQ(b.current_line_type, a.current_line_type) << on_disk;
    EXPECT_EQ(b.con.close_keys, a.con.close_keys) << on_disk;
    EXPECT_EQ(OpenWindowCount(b.windows), OpenWindowCount(a.windows)) << on_disk;
    EXPECT_EQ(b.pc.keyboard_flags, a.pc.keyboard_flags) << on_disk << ": Num Lock";
    EXPECT_TRUE(b.pc.framebuffer == a.pc.framebuffer) << on_disk << ": the drawing screen";
  }
}

}  // namespace
}  // namespace rw
