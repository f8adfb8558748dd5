// Pixel tests of the drawing library: set-up and error reporting, viewports and
// clipping, exclusive-or, line styles and widths, arcs and ellipses, fills, and
// coordinates far off the screen. Text and fonts are in graphics_text_test.cpp.
#include "platform/graphics/graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/screen.h"

namespace rw {
namespace {

using test::BoundsOf;
using test::Box;
using test::Point;
using test::Screen;

// A busy picture of every colour, so that exclusive-or meets all kinds of pixels.
void PaintBusyBackground(Pc& pc) {
  // The seed is fixed, so every run gets the same picture and a failure can be repeated. Unsigned
  // arithmetic makes the overflow of the multiplication well defined.
  uint32_t seed = 12345;
  for (uint8_t& p : pc.framebuffer) {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 19, because the lowest bits of such a generator repeat after a few steps.
    // The mask keeps the colour within 0 to 15.
    p = static_cast<uint8_t>((seed >> 16) & 0x0F);
  }
}

// ---- Set-up -------------------------------------------------------------------------

TEST(GraphicsSetUp, DetectGraphReportsVgaUnlessATestSaysOtherwise) {
  GraphicsDevice g;
  // The starting -1 shows that both values really are written. The device has no Pc attached here,
  // so detection must work without a screen.
  int driver = -1, mode = -1;
  DetectGraph(g, driver, mode);
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kVgaHi);
  EXPECT_EQ(GraphResult(g), kGraphOk);

  // Detection reads these two fields, which lets a test pretend that other hardware is present.
  g.detected_driver = kEga;
  g.detected_mode = 1;
  DetectGraph(g, driver, mode);
  EXPECT_EQ(driver, kEga);
  EXPECT_EQ(mode, 1);
}

TEST(GraphicsSetUp, InitGraphOpensTheScreenWithItsDefaults) {
  Pc pc;
  // Leaves a used screen and background colour behind, so the checks below can tell clearing from
  // a framebuffer that was blank anyway.
  pc.framebuffer.fill(7);
  pc.background_colour = 9;
  GraphicsDevice g;
  g.pc = &pc;
  // kDetect asks InitGraph to choose. It writes its choice back into both variables, so they must
  // be variables and not constants.
  int driver = kDetect, mode = 0;
  InitGraph(g, driver, mode, "");
  EXPECT_EQ(GraphResult(g), kGraphOk);
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kVgaHi);
  EXPECT_TRUE(g.initialised);
  EXPECT_EQ(pc.display_mode, DisplayMode::Graphics);
  EXPECT_TRUE(
      std::all_of(pc.framebuffer.begin(), pc.framebuffer.end(), [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(pc.background_colour, 0);
  EXPECT_EQ(GetMaxX(g), 639);
  EXPECT_EQ(GetMaxY(g), 479);
  EXPECT_EQ(GetMaxColor(g), 15);
  EXPECT_EQ(GetColor(g), 15);
  EXPECT_EQ(GetViewSettings(g), (ViewPort{0, 0, 639, 479, true}));
  int xa = 0, ya = 0;
  GetAspectRatio(g, xa, ya);
  // Equal values mean square pixels, so a circle needs no correction on the screen.
  EXPECT_EQ(xa, ya);

  SetBkColor(g, 15);
  EXPECT_EQ(pc.background_colour, 15);
  RestoreCrtMode(g);
  EXPECT_EQ(pc.display_mode, DisplayMode::Text);
  // Opens again after the return to text, this time with the driver and mode that the first call
  // wrote back and not with kDetect.
  InitGraph(g, driver, mode, "");
  CloseGraph(g);
  EXPECT_EQ(pc.display_mode, DisplayMode::Text);
  EXPECT_FALSE(g.initialised);
}

TEST(GraphicsSetUp, InitGraphReportsWhatItCannotOpen) {
  struct Case {
    const char* name;
    int driver, mode, detected;
    int expected;
  };
  const Case cases[] = {
      {"EGA driver", kEga, 1, kVga, kGraphDriverNotFound},
      {"VGA in another mode", kVga, 1, kVga, kGraphInvalidMode},
      {"uninstalled user driver", kFirstUserDriver, 16, kVga, kGraphInvalidDriver},
      {"nonsense driver", -7, 0, kVga, kGraphInvalidDriver},
      {"nothing detected", kDetect, 0, kGraphNotDetected, kGraphNotDetected},
  };
  // A new device for each case keeps the first user driver number uninstalled and makes sure that
  // no earlier error is still pending.
  for (const Case& c : cases) {
    Pc pc;
    GraphicsDevice g;
    g.pc = &pc;
    g.detected_driver = c.detected;
    int driver = c.driver, mode = c.mode;
    InitGraph(g, driver, mode, "");
    EXPECT_EQ(GraphResult(g), c.expected) << c.name;
    // The first read hands over the error and clears it. A caller that needs the code twice has to
    // store it.
    EXPECT_EQ(GraphResult(g), kGraphOk) << c.name << ": GraphResult resets";
    // On failure the caller's driver stays as it was passed, so even kDetect is not replaced by an
    // error code.
    EXPECT_EQ(driver, c.driver) << c.name;
    EXPECT_EQ(pc.display_mode, DisplayMode::Text) << c.name;
  }
}

TEST(GraphicsSetUp, RegisterAcceptsOnlyTheProgramsOwnImages) {
  GraphicsDevice g;
  EXPECT_EQ(RegisterFont(g, SmallFontImage()), kSmallFont);
  EXPECT_EQ(RegisterFont(g, TriplexFontImage()), kTriplexFont);
  EXPECT_EQ(RegisterDriver(g, ScreenDriverImage()), kVga);
  EXPECT_TRUE(g.small_font_registered && g.triplex_font_registered && g.screen_driver_registered);
  EXPECT_EQ(GraphResult(g), kGraphOk);

  // A buffer of the same bytes is still not the program's image.
  std::vector<uint8_t> copy(64, 0);
  // Copies the first 16 bytes of the real font, so a check that looked only at leading bytes would
  // take this buffer for the font. The image has to be at least that long.
  std::copy_n(static_cast<const uint8_t*>(SmallFontImage()), 16, copy.begin());
  const std::vector<uint8_t> garbage(256, 0xA5);
  int local = 0;
  // The last entry points at a single int, so registration must decide without reading a longer
  // header through the pointer.
  const std::pair<const char*, const void*> strangers[] = {
      {"null", nullptr}, {"garbage", garbage.data()}, {"copy", copy.data()}, {"int", &local}};
  for (const auto& [name, image] : strangers) {
    EXPECT_LT(RegisterFont(g, image), 0) << name;
    // Reading the result here also clears it, so the driver check that follows has to set an error
    // of its own.
    EXPECT_LT(GraphResult(g), 0) << name;
    EXPECT_LT(RegisterDriver(g, image), 0) << name;
    EXPECT_LT(GraphResult(g), 0) << name;
  }
  EXPECT_LT(RegisterFont(g, ScreenDriverImage()), 0) << "a driver is not a font";
  EXPECT_LT(RegisterDriver(g, SmallFontImage()), 0) << "a font is not a driver";
  EXPECT_EQ(PrinterDriverImage("PLOTTER"), nullptr);
}

TEST(GraphicsSetUp, UserDriversInstallByNameRepeatably) {
  GraphicsDevice g;
  const int laser = InstallUserDriver(g, "HPLJ2");
  const int nine_pin = InstallUserDriver(g, "EP9PIN");
  EXPECT_GE(laser, kFirstUserDriver);
  EXPECT_NE(laser, nine_pin);
  // Installing a known name again returns its old number, in either case, and registering the
  // driver's image leads to the same number. A caller may therefore do these steps in either order
  // and repeat them.
  EXPECT_EQ(InstallUserDriver(g, "HPLJ2"), laser);
  EXPECT_EQ(InstallUserDriver(g, "hplj2"), laser);
  EXPECT_EQ(RegisterDriver(g, PrinterDriverImage("HPLJ2")), laser);
  const int twenty_four = RegisterDriver(g, PrinterDriverImage("EP24PIN"));
  EXPECT_EQ(InstallUserDriver(g, "EP24PIN"), twenty_four);
  EXPECT_EQ(GraphResult(g), kGraphOk);
  // HPLJ2, EP9PIN and EP24PIN make three entries; the repeated calls above added none.
  EXPECT_EQ(g.user_drivers.size(), 3u);

  EXPECT_LT(InstallUserDriver(g, "PLOTTER"), 0);
  EXPECT_LT(GraphResult(g), 0);
  EXPECT_LT(InstallUserDriver(g, ""), 0);
}

TEST(GraphicsSetUp, EveryErrorCodeHasItsOwnMessage) {
  const int codes[] = {kGraphOk,
                       kGraphNotInitialised,
                       kGraphNotDetected,
                       kGraphDriverNotFound,
                       kGraphInvalidDriver,
                       kGraphNoMemory,
                       kGraphFontNotFound,
                       kGraphInvalidMode,
                       kGraphError,
                       kGraphIoError,
                       kGraphInvalidFont,
                       kGraphInvalidFontNumber};
  std::set<std::string> messages;
  for (const int code : codes) {
    const std::string message = GraphErrorMsg(code);
    EXPECT_FALSE(message.empty()) << code;
    // insert reports false when the text is already in the set, which catches two codes sharing
    // one message.
    EXPECT_TRUE(messages.insert(message).second) << code << " repeats " << message;
  }
  // For these codes the message has to contain the number itself. INT_MIN would also expose text
  // made by negating the code, since its negative does not fit in an int.
  for (const int code : {-6, -7, -9, -15, 1, INT_MIN}) {
    EXPECT_NE(GraphErrorMsg(code).find(std::to_string(code)), std::string::npos) << code;
  }
}

TEST(GraphicsSetUp, OnlyPageZeroExists) {
  Screen s;
  SetActivePage(s.g, 0);
  SetVisualPage(s.g, 0);
  EXPECT_EQ(GraphResult(s.g), kGraphOk);
  // Refused both above and below zero. GraphResult is read between the calls, so each refusal is
  // seen by itself.
  SetActivePage(s.g, 1);
  EXPECT_LT(GraphResult(s.g), 0);
  SetVisualPage(s.g, -1);
  EXPECT_LT(GraphResult(s.g), 0);
}

TEST(GraphicsSetUp, APrinterPageIsASurfaceOfItsOwn) {
  Screen s;
  SetColor(s.g, 4);
  Line(s.g, 0, 0, 639, 479);
  // A full copy of the screen with a line on it; comparing against a blank screen would miss a
  // page that merely cleared it.
  const auto screen_before = s.pc.framebuffer;
  s.pc.display_mode = DisplayMode::Text;  // the program shows text while it prints
  s.pc.cells[0] = 'P';
  std::string printed;
  // Sends the printer's output into a string that the test owns. It must outlive the CloseGraph
  // call, which is when the page is expected in it.
  s.g.printer.capture = &printed;

  int driver = InstallUserDriver(s.g, "HPLJ2"), mode = 18;  // 150 dpi, landscape
  InitGraph(s.g, driver, mode, "");
  ASSERT_EQ(GraphResult(s.g), kGraphOk);
  EXPECT_TRUE(s.g.surface.printer_page);
  // 10.5 inches at 150 dots make 1575 columns and 8 inches make 1200 rows, so the largest
  // coordinates are 1574 and 1199. The caption check below needs more than 485 * 2.34, about 1135.
  EXPECT_EQ(GetMaxX(s.g), 150 * 105 / 10 - 1);
  EXPECT_EQ(GetMaxY(s.g), 150 * 8 - 1);
  EXPECT_GT(GetMaxY(s.g), 485 * 2.34) << "room for the caption under the picture";
  EXPECT_EQ(GetMaxColor(s.g), 1);
  EXPECT_EQ(GetColor(s.g), 1);
  // Opening the page has to reset viewport and text settings, since those left from the 640 by 480
  // screen would not fit it.
  EXPECT_EQ(GetViewSettings(s.g), (ViewPort{0, 0, GetMaxX(s.g), GetMaxY(s.g), true}));
  EXPECT_EQ(GetTextSettings(s.g), TextSettings{});
  EXPECT_EQ(s.pc.display_mode, DisplayMode::Text);

  SetColor(s.g, 12);  // any colour but 0 is ink
  EXPECT_EQ(GetColor(s.g), 1);
  // The far corner lies outside the screen's size but inside the page, so drawing must be limited
  // by the page's own dimensions.
  Rectangle(s.g, 10, 10, 1500, 1100);
  EXPECT_EQ(GetPixel(s.g, 10, 10), 1);
  SetColor(s.g, 0);
  Line(s.g, 10, 10, 1500, 10);
  EXPECT_EQ(GetPixel(s.g, 100, 10), 0) << "colour 0 removes ink";
  EXPECT_TRUE(std::all_of(s.g.surface.page_pixels.begin(), s.g.surface.page_pixels.end(),
                          [](uint8_t p) { return p <= 1; }));
  EXPECT_EQ(s.pc.framebuffer, screen_before) << "the screen is not drawn on";

  // Closing produces the printout and makes the screen the drawing surface again, with its old
  // picture intact. As the display was in text mode throughout, there is no mode switch to blank
  // the text.
  CloseGraph(s.g);
  EXPECT_FALSE(printed.empty());
  EXPECT_FALSE(s.g.surface.printer_page);
  EXPECT_EQ(GetMaxX(s.g), 639);
  EXPECT_EQ(s.pc.framebuffer, screen_before);
  EXPECT_EQ(s.pc.display_mode, DisplayMode::Text);
  EXPECT_EQ(s.pc.cells[0], 'P') << "the text screen showing the progress stays";
}

// Leaving graphics is a mode switch: the text screens that follow start blank, as on a
// PC, and do not show what was on the text screen before the drawing was opened.
TEST(GraphicsSetUp, LeavingGraphicsStartsABlankTextScreen) {
  const std::pair<const char*, void (*)(GraphicsDevice&)> ways[] = {
      {"CloseGraph", CloseGraph}, {"RestoreCrtMode", RestoreCrtMode}};
  for (const auto& [name, leave] : ways) {
    Pc pc;
    // Fills characters and attributes with a varying pattern and puts the cursor far from its home
    // position, so anything left uncleared is noticed.
    for (size_t i = 0; i < pc.cells.size(); ++i) pc.cells[i] = static_cast<uint8_t>(i * 7 + 1);
    pc.cursor_column = 79;
    pc.cursor_row = 25;
    GraphicsDevice g;
    g.pc = &pc;
    int driver = kVga, mode = kVgaHi;
    InitGraph(g, driver, mode, "");
    leave(g);
    EXPECT_EQ(pc.display_mode, DisplayMode::Text) << name;
    // Cells are stored as pairs, the character first and its attribute second, hence the step of
    // two. Blank means a space in attribute 7.
    for (size_t i = 0; i < pc.cells.size(); i += 2) {
      ASSERT_EQ(pc.cells[i], ' ') << name << ": cell " << i / 2;
      ASSERT_EQ(pc.cells[i + 1], 7) << name << ": cell " << i / 2;
    }
    EXPECT_EQ(pc.cursor_column, 1) << name;
    EXPECT_EQ(pc.cursor_row, 1) << name;

    // Without graphics open there is no switch: the text screen stays as it is.
    pc.cells[0] = 'X';
    pc.cursor_column = 5;
    // A second call finds graphics already closed. Clearing here would wipe text that the program
    // has written in the meantime.
    leave(g);
    EXPECT_EQ(pc.cells[0], 'X') << name << " in text mode";
    EXPECT_EQ(pc.cursor_column, 5) << name << " in text mode";
  }
}

TEST(GraphicsSetUp, PrinterPagesFollowTheirDriversResolution) {
  struct Case {
    const char* name;
    int mode;
    int width, height;
  };
  const Case cases[] = {{"EP9PIN", 17, 144 * 105 / 10, 120 * 8},
                        {"EP24PIN", 16, 180 * 105 / 10, 180 * 8},
                        {"HPLJ2", 16, 75 * 105 / 10, 75 * 8},
                        {"HPLJ2", 18 + 40, 150 * 105 / 10, 150 * 8}};
  // Widths are 10.5 inches and heights 8 inches in the driver's dots: EP9PIN in mode 17 has 144
  // across and 120 down, which gives 1512 by 960. The last row shows that adding 40 to mode 18
  // leaves the page size as it was.
  for (const Case& c : cases) {
    GraphicsDevice g;
    std::string printed;
    g.printer.capture = &printed;
    int driver = InstallUserDriver(g, c.name), mode = c.mode;
    InitGraph(g, driver, mode, "");
    ASSERT_EQ(GraphResult(g), kGraphOk) << c.name << " mode " << c.mode;
    EXPECT_EQ(GetMaxX(g) + 1, c.width) << c.name << " mode " << c.mode;
    EXPECT_EQ(GetMaxY(g) + 1, c.height) << c.name << " mode " << c.mode;
    CloseGraph(g);
  }
  GraphicsDevice g;
  int driver = InstallUserDriver(g, "EP9PIN"), mode = 17;
  InitGraph(g, driver, mode, "");
  int xa = 0, ya = 0;
  GetAspectRatio(g, xa, ya);
  EXPECT_LT(xa, ya) << "its dots are narrower than they are tall";
  // InitGraph takes the mode by reference, so the refused value needs a variable of its own.
  int bad_mode = 64;
  InitGraph(g, driver, bad_mode, "");
  EXPECT_EQ(GraphResult(g), kGraphInvalidMode);
}

// ---- State and viewports ------------------------------------------------------------

TEST(GraphicsState, SetViewPortKeepsOnlyViewportsOnTheSurface) {
  Screen s;
  SetViewPort(s.g, 10, 20, 300, 200, true);
  EXPECT_EQ(GetViewSettings(s.g), (ViewPort{10, 20, 300, 200, true}));
  // Each entry breaks one rule: a negative left or top, a right edge left of the left edge, a
  // bottom above the top, and one pixel past the last column 639 or the last row 479.
  const ViewPort bad[] = {{-1, 0, 10, 10, true}, {0, -1, 10, 10, true}, {20, 0, 10, 10, true},
                          {0, 20, 10, 10, true}, {0, 0, 640, 10, true}, {0, 0, 10, 480, true}};
  for (const ViewPort& v : bad) {
    SetViewPort(s.g, v.x1, v.y1, v.x2, v.y2, v.clip);
    EXPECT_EQ(GraphResult(s.g), kGraphError) << v.x1 << "," << v.y1 << " " << v.x2 << "," << v.y2;
    // A refused call must change nothing, so the viewport from the start of the test has to
    // survive all six attempts.
    EXPECT_EQ(GetViewSettings(s.g), (ViewPort{10, 20, 300, 200, true}));
  }
}

TEST(GraphicsState, ClearViewPortBlanksTheViewportOnly) {
  Screen s;
  s.pc.framebuffer.fill(5);
  SetViewPort(s.g, 100, 50, 199, 149, true);
  // Moves the pen away from the origin, so that its return to 0,0 after clearing can be seen.
  MoveTo(s.g, 7, 7);
  ClearViewPort(s.g);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Both corners belong to the viewport: columns 100 to 199 are 100 wide, and column 200 must
      // keep colour 5.
      const bool inside = x >= 100 && x <= 199 && y >= 50 && y <= 149;
      ASSERT_EQ(s.At(x, y), inside ? 0 : 5) << x << "," << y << " " << rw::test::SavePicture(s.pc);
    }
  }
  EXPECT_EQ(GetX(s.g), 0);
  EXPECT_EQ(GetY(s.g), 0);
}

TEST(GraphicsState, UnknownStylesAreReportedAndIgnored) {
  Screen s;
  // Picks settings that differ from the defaults, so a bad call that falls back to defaults is
  // caught as well as one that stores the bad value.
  SetLineStyle(s.g, kDottedLn, 0, kThickWidth);
  SetFillStyle(s.g, kHatchFill, 11);
  SetWriteMode(s.g, kXorPut);
  // Copies the whole device as the reference. The calls below act on s.g and leave this copy
  // alone.
  const GraphicsDevice before = s.g;
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"line style 3", [&] { SetLineStyle(s.g, 3, 0, kNormWidth); }},
      {"line width 2", [&] { SetLineStyle(s.g, kSolidLn, 0, 2); }},
      {"fill style 12", [&] { SetFillStyle(s.g, 12, 1); }},
      {"fill style -1", [&] { SetFillStyle(s.g, -1, 1); }},
      {"write mode 2", [&] { SetWriteMode(s.g, 2); }},
  };
  for (const auto& [name, call] : calls) {
    call();
    EXPECT_EQ(GraphResult(s.g), kGraphError) << name;
    EXPECT_EQ(s.g.line_style, before.line_style) << name;
    EXPECT_EQ(s.g.line_pattern, before.line_pattern) << name;
    EXPECT_EQ(s.g.line_thickness, before.line_thickness) << name;
    EXPECT_EQ(s.g.fill_style, before.fill_style) << name;
    EXPECT_EQ(s.g.fill_colour, before.fill_colour) << name;
    EXPECT_EQ(s.g.write_mode, before.write_mode) << name;
  }
}

TEST(GraphicsState, DrawingWorksBeforeInitGraph) {
  Pc pc;
  GraphicsDevice g;
  g.pc = &pc;
  Line(g, 0, 0, 9, 0);
  // The default colour is already 15 without InitGraph; a Pc pointer is all that drawing needs.
  EXPECT_EQ(pc.framebuffer[9], 15);
  GraphicsDevice no_screen;
  Line(no_screen, 0, 0, 9, 0);  // nothing to draw on: nothing happens
  EXPECT_EQ(GetPixel(no_screen, 0, 0), 0);
}

// ---- Clipping ---------------------------------------------------------------------------

// Viewport used by the clipping tests, in screen coordinates.
constexpr int kVx1 = 200, kVy1 = 150, kVx2 = 399, kVy2 = 299;

TEST(GraphicsClipping, LinesStopAtEachViewportEdge) {
  struct Case {
    const char* edge;
    int x1, y1, x2, y2;  // viewport-relative
    Point first, last;   // the screen pixels where the line enters and leaves
    Point outside;       // the next pixel beyond the edge
  };
  // Every line crosses one edge. The first runs from -80 to 50 in viewport terms, so its visible
  // part covers screen columns 200 to 250 and column 199 has to stay blank.
  const Case cases[] = {
      {"left", -80, 40, 50, 40, {kVx1, kVy1 + 40}, {kVx1 + 50, kVy1 + 40}, {kVx1 - 1, kVy1 + 40}},
      {"right",
       150,
       40,
       300,
       40,
       {kVx1 + 150, kVy1 + 40},
       {kVx2, kVy1 + 40},
       {kVx2 + 1, kVy1 + 40}},
      {"top", 60, -90, 60, 30, {kVx1 + 60, kVy1}, {kVx1 + 60, kVy1 + 30}, {kVx1 + 60, kVy1 - 1}},
      {"bottom",
       60,
       100,
       60,
       400,
       {kVx1 + 60, kVy1 + 100},
       {kVx1 + 60, kVy2},
       {kVx1 + 60, kVy2 + 1}},
  };
  // A thick line adds pixels beside itself and not beyond its cut, so the same entry, exit and
  // outside pixels hold for both widths.
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const Case& c : cases) {
      Screen s;
      SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
      SetLineStyle(s.g, kSolidLn, 0, width);
      Line(s.g, c.x1, c.y1, c.x2, c.y2);
      const std::string where = std::string(c.edge) + " width " + std::to_string(width) + " ";
      EXPECT_EQ(s.At(c.first.first, c.first.second), 15)
          << where << rw::test::SavePicture(s.pc, c.edge);
      EXPECT_EQ(s.At(c.last.first, c.last.second), 15) << where;
      EXPECT_EQ(s.At(c.outside.first, c.outside.second), 0) << where;
      // The bounding box catches strays that the three single pixels would miss.
      const Box b = BoundsOf(s.Ink());
      EXPECT_TRUE(b.x1 >= kVx1 && b.x2 <= kVx2 && b.y1 >= kVy1 && b.y2 <= kVy2) << where;
    }
  }
}

TEST(GraphicsClipping, AClippedLineHasTheSamePixelsAsTheWholeLine) {
  const std::pair<Point, Point> lines[] = {{{-150, -40}, {500, 330}},
                                           {{450, -20}, {-60, 260}},
                                           {{13, -300}, {170, 700}},
                                           {{-500, 5}, {900, 140}}};
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const int style : {kSolidLn, kDottedLn}) {
      for (const auto& [a, b] : lines) {
        // The same line is drawn twice: once with the full screen as viewport and its ends shifted
        // by the viewport's corner, once in viewport coordinates. An end at -150 thus means screen
        // column 50 in both.
        Screen whole, clipped;
        for (Screen* s : {&whole, &clipped}) SetLineStyle(s->g, style, 0, width);
        Line(whole.g, a.first + kVx1, a.second + kVy1, b.first + kVx1, b.second + kVy1);
        SetViewPort(clipped.g, kVx1, kVy1, kVx2, kVy2, true);
        Line(clipped.g, a.first, a.second, b.first, b.second);
        for (int y = 0; y < kScreenHeight; ++y) {
          for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= kVx1 && x <= kVx2 && y >= kVy1 && y <= kVy2;
            // Clipping may hide pixels but not move them. Calculating the line afresh from the cut
            // point would change its rounding, and a dotted line would start its pattern again at
            // the edge.
            ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : 0)
                << x << "," << y << " style " << style << " width " << width << " line " << a.first
                << "," << a.second << " " << rw::test::SavePicture(clipped.pc);
          }
        }
      }
    }
  }
}

// Every primitive, asked to draw across and beyond the viewport, touches nothing outside it.
TEST(GraphicsClipping, NoPrimitiveDrawsOutsideTheViewport) {
  const std::pair<const char*, std::function<void(GraphicsDevice&)>> figures[] = {
      {"rectangle", [](GraphicsDevice& g) { Rectangle(g, -10, -10, 150, 100); }},
      {"circle", [](GraphicsDevice& g) { Circle(g, 0, 0, 60); }},
      {"arc", [](GraphicsDevice& g) { Arc(g, 199, 149, 90, 360, 40); }},
      {"ellipse", [](GraphicsDevice& g) { Ellipse(g, 100, 75, 0, 360, 130, 90); }},
      {"fill ellipse", [](GraphicsDevice& g) { FillEllipse(g, 190, 10, 50, 50); }},
      {"flood fill", [](GraphicsDevice& g) { FloodFill(g, 5, 5, 3); }},
      {"pixels",
       [](GraphicsDevice& g) {
         // The diagonal passes the top-left corner and leaves through the bottom, as the viewport
         // is 200 wide but only 150 high.
         for (int i = -5; i < 210; ++i) PutPixel(g, i, i, 9);
       }},
      {"line rel",
       [](GraphicsDevice& g) {
         MoveTo(g, -30, 20);
         // Runs from -30,20 to 370,120, so both ends of the relative line lie outside, to the left
         // and to the right.
         LineRel(g, 400, 100);
       }},
      {"default text",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kDefaultFont, 0, 4);
         // Starts left of the viewport and close to its bottom, so enlarged glyphs are cut in the
         // middle on two sides.
         OutTextXY(g, -20, 140, "WWWWWWWWW");
       }},
      {"triplex text",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kTriplexFont, 0, 6);
         OutTextXY(g, -30, -10, "Quality gjpqy");
       }},
      {"small text",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kSmallFont, 0, 10);
         OutTextXY(g, 150, 130, "Wide ~words~");
       }},
  };
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const auto& [name, draw] : figures) {
      Screen s;
      SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
      SetLineStyle(s.g, kSolidLn, 0, width);
      SetFillStyle(s.g, kSolidFill, 6);
      draw(s.g);
      const std::set<Point> ink = s.Ink();
      // Without this, a figure that draws nothing at all would pass the bounds check.
      EXPECT_FALSE(ink.empty()) << name;
      const Box b = BoundsOf(ink);
      EXPECT_TRUE(b.x1 >= kVx1 && b.x2 <= kVx2 && b.y1 >= kVy1 && b.y2 <= kVy2)
          << name << " width " << width << " drew " << b.x1 << "," << b.y1 << " - " << b.x2 << ","
          << b.y2 << " " << rw::test::SavePicture(s.pc, name);
    }
  }
}

TEST(GraphicsClipping, CoordinatesAreRelativeToTheViewport) {
  Screen s;
  SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
  PutPixel(s.g, 0, 0, 4);
  PutPixel(s.g, 5, 6, 12);
  EXPECT_EQ(s.At(kVx1, kVy1), 4);
  // 5,6 inside the viewport is 205,156 on the screen. GetPixel uses the same relative coordinates
  // and gives 0 for a place outside.
  EXPECT_EQ(s.At(kVx1 + 5, kVy1 + 6), 12);
  EXPECT_EQ(GetPixel(s.g, 5, 6), 12);
  EXPECT_EQ(GetPixel(s.g, -1000, 5), 0);
}

// ---- Exclusive-or -----------------------------------------------------------------------

struct Figure {
  const char* name;
  std::function<void(GraphicsDevice&)> draw;
  // Toggling a pixel once is promised within one call only. Marked figures are left out of the
  // once-only test but stay in the test that draws twice.
  bool calls_share_pixels = false;  // several calls meet at a pixel, toggling it again
};

// The small and flattened rectangles are the hard ones, because their sides overlap. With thick
// lines the sides of the one from column 40 to 42 cover 39 to 41 and 41 to 43, so column 41
// belongs to both and must still be toggled once.
const Figure kOutlines[] = {
    {"flat line", [](GraphicsDevice& g) { Line(g, 20, 40, 300, 90); }},
    {"steep line", [](GraphicsDevice& g) { Line(g, 300, 20, 260, 400); }},
    {"diagonal line", [](GraphicsDevice& g) { Line(g, 50, 50, 250, 250); }},
    {"backward line", [](GraphicsDevice& g) { Line(g, 600, 300, 100, 200); }},
    {"horizontal line", [](GraphicsDevice& g) { Line(g, 10, 100, 630, 100); }},
    {"vertical line", [](GraphicsDevice& g) { Line(g, 320, 5, 320, 470); }},
    {"point", [](GraphicsDevice& g) { Line(g, 77, 77, 77, 77); }},
    {"rectangle", [](GraphicsDevice& g) { Rectangle(g, 40, 30, 400, 300); }},
    {"reversed rectangle", [](GraphicsDevice& g) { Rectangle(g, 400, 300, 40, 30); }},
    {"flat rectangle", [](GraphicsDevice& g) { Rectangle(g, 40, 30, 400, 30); }},
    {"thin rectangle", [](GraphicsDevice& g) { Rectangle(g, 40, 30, 40, 300); }},
    {"narrow rectangle", [](GraphicsDevice& g) { Rectangle(g, 40, 30, 42, 300); }},
    {"low rectangle", [](GraphicsDevice& g) { Rectangle(g, 40, 30, 400, 31); }},
    {"dot rectangle", [](GraphicsDevice& g) { Rectangle(g, 9, 9, 9, 9); }},
    {"rectangle off the edge", [](GraphicsDevice& g) { Rectangle(g, -3, -2, 639, 479); }},
    {"line rel",
     [](GraphicsDevice& g) {
       MoveTo(g, 500, 400);
       LineRel(g, -120, -333);
     }},
    {"line rel path",
     [](GraphicsDevice& g) {
       MoveTo(g, 500, 400);
       LineRel(g, -120, -333);
       // Starts at 380,67, the last pixel of the line before, so exclusive-or toggles that pixel
       // in both calls.
       LineRel(g, 50, 10);
     },
     true},
    {"cursor mark",
     [](GraphicsDevice& g) {
       // All three strokes include the pixel 100,100, which is therefore toggled three times in
       // one drawing.
       Line(g, 100, 100, 100, 106);
       Line(g, 100, 100, 106, 100);
       Line(g, 100, 100, 106, 106);
     },
     true},
};

// The figures are run under every combination of solid or dotted and thin or thick, because
// overlapping sides depend on the width and the pattern.
struct LineStyleCase {
  const char* name;
  int style, width;
};
const LineStyleCase kStyles[] = {{"thin", kSolidLn, kNormWidth},
                                 {"thick", kSolidLn, kThickWidth},
                                 {"dotted", kDottedLn, kNormWidth},
                                 {"thick dotted", kDottedLn, kThickWidth}};

TEST(GraphicsXor, EachPixelOfAnOutlineIsToggledOnce) {
  for (const LineStyleCase& style : kStyles) {
    for (const Figure& f : kOutlines) {
      if (f.calls_share_pixels) continue;
      // On a blank screen exclusive-or with colour 13 gives 13 after one toggle and 0 after two.
      // The picture drawn in the ordinary way therefore shows which pixels were toggled an odd
      // number of times.
      Screen copy, toggled;
      for (Screen* s : {&copy, &toggled}) {
        SetLineStyle(s->g, style.style, 0, style.width);
        SetColor(s->g, 13);
      }
      f.draw(copy.g);
      SetWriteMode(toggled.g, kXorPut);
      f.draw(toggled.g);
      EXPECT_EQ(toggled.pc.framebuffer, copy.pc.framebuffer)
          << f.name << " " << style.name << " " << rw::test::SavePicture(toggled.pc);
    }
  }
}

TEST(GraphicsXor, DrawingTwiceRestoresThePicture) {
  for (const LineStyleCase& style : kStyles) {
    for (const Figure& f : kOutlines) {
      Screen s;
      PaintBusyBackground(s.pc);
      // A copy and not a reference, taken after the noise is painted.
      const auto before = s.pc.framebuffer;
      SetLineStyle(s.g, style.style, 0, style.width);
      SetColor(s.g, 1);
      SetWriteMode(s.g, kXorPut);
      f.draw(s.g);
      // Ensures that the first drawing changed something; otherwise a figure that draws nothing
      // would seem to restore the picture.
      EXPECT_NE(s.pc.framebuffer, before) << f.name << " " << style.name;
      // Shared pixels do no harm here: whatever number of toggles the first pass gives a pixel,
      // the second gives the same number again, and the sum is even.
      f.draw(s.g);
      EXPECT_EQ(s.pc.framebuffer, before)
          << f.name << " " << style.name << " " << rw::test::SavePicture(s.pc);
    }
  }
}

// ---- Line styles and widths ------------------------------------------------------------

TEST(GraphicsLineStyle, DottedLinesRunTwoOnTwoOff) {
  // The pattern is counted from the first point given and not from the left, so the backward line
  // starts its two lit pixels at column 139.
  for (const bool backwards : {false, true}) {
    Screen s;
    SetLineStyle(s.g, kDottedLn, 0, kNormWidth);
    if (backwards) {
      Line(s.g, 139, 50, 100, 50);
    } else {
      Line(s.g, 100, 50, 139, 50);
    }
    for (int i = 0; i < 40; ++i) {
      const int x = backwards ? 139 - i : 100 + i;
      EXPECT_EQ(s.At(x, 50), i % 4 < 2 ? 15 : 0) << "step " << i << " backwards " << backwards;
    }
  }
  Screen user;
  // The pattern's 16 bits are used from the highest down: 0xF000 lights steps 0 to 3, leaves 4 to
  // 15 dark and repeats at step 16.
  SetLineStyle(user.g, kUserBitLine, 0xF000, kNormWidth);
  Line(user.g, 0, 0, 0, 31);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(user.At(0, i), i % 16 < 4 ? 15 : 0) << "user step " << i;
}

// An erase line drawn back over a wall from its other end must take every pixel of it:
// a line's pixels cannot depend on which end it starts from, halfway points included.
TEST(GraphicsLineStyle, ALineSetsTheSamePixelsFromEitherEnd) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  // In the first case column 200 is half way along a rise of 101, so the exact height is 150.5.
  // Rounding away from the start would give 151 from one end and 150 from the other; the rule for
  // such ties must not depend on direction.
  const Case cases[] = {
      {"flat, every other column a tie", 100, 100, 300, 201},
      {"flat falling", 100, 300, 300, 199},
      {"steep", 200, 50, 251, 450},
      {"steep leaning left", 251, 50, 200, 450},
      {"one row of rise", 10, 10, 13, 11},
      {"one column of run", 10, 10, 11, 13},
      {"diagonal", 50, 50, 250, 250},
      {"long and shallow", 0, 0, 639, 6},
      {"clipped at both ends", -300, -101, 900, 500},
  };
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (width == kThickWidth ? " thick" : " thin");
      Screen forwards, backwards, erased;
      for (Screen* s : {&forwards, &backwards, &erased}) SetLineStyle(s->g, kSolidLn, 0, width);
      Line(forwards.g, c.x1, c.y1, c.x2, c.y2);
      Line(backwards.g, c.x2, c.y2, c.x1, c.y1);
      EXPECT_EQ(backwards.pc.framebuffer, forwards.pc.framebuffer)
          << name << " " << rw::test::SavePicture(backwards.pc, "_backwards");

      // Drawn in colour 15 and then in colour 0 from the opposite end. A single pixel on which the
      // directions disagree would remain as ink.
      Line(erased.g, c.x1, c.y1, c.x2, c.y2);
      SetColor(erased.g, 0);
      Line(erased.g, c.x2, c.y2, c.x1, c.y1);
      EXPECT_EQ(erased.Ink().size(), 0u)
          << name << ": erased from the other end " << rw::test::SavePicture(erased.pc);

      // A dotted line keeps its pattern from its start, on the solid line's pixels.
      Screen dotted;
      SetLineStyle(dotted.g, kDottedLn, 0, width);
      Line(dotted.g, c.x2, c.y2, c.x1, c.y1);
      const std::set<Point> solid = forwards.Ink();
      // Checks one direction only: dotted pixels must be among the solid ones, while solid pixels
      // may be absent because of the gaps.
      for (const Point& p : dotted.Ink()) {
        EXPECT_TRUE(solid.count(p)) << name << ": dotted pixel " << p.first << "," << p.second;
      }
    }
  }
}

TEST(GraphicsLineStyle, ThickLinesAreThreePixelsAcross) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    bool x_major;
  };
  const Case cases[] = {{"horizontal", 100, 100, 200, 100, true},
                        {"vertical", 100, 100, 100, 200, false},
                        {"flat", 100, 100, 200, 130, true},
                        {"steep", 100, 100, 130, 200, false},
                        {"diagonal", 100, 100, 200, 200, true}};
  for (const Case& c : cases) {
    Screen s;
    SetLineStyle(s.g, kSolidLn, 0, kThickWidth);
    Line(s.g, c.x1, c.y1, c.x2, c.y2);
    // Width is counted along the minor axis: per column for flat lines and per row for steep ones.
    // A sloping line is therefore three pixels in each column, which is less than three measured
    // at right angles.
    std::map<int, int> across;  // pixels per step along the major axis
    for (const auto& [x, y] : s.Ink()) ++across[c.x_major ? x : y];
    // The longer side gives the number of steps, 101 in each case here, so a thick line must not
    // grow beyond its end points.
    EXPECT_EQ(across.size(), size_t(std::max(c.x2 - c.x1, c.y2 - c.y1) + 1)) << c.name;
    for (const auto& [step, count] : across) EXPECT_EQ(count, 3) << c.name << " at " << step;
  }
  Screen thin;
  Line(thin.g, 100, 100, 200, 100);
  EXPECT_EQ(thin.Ink().size(), 101u);
}

TEST(GraphicsLineStyle, OutlinesUseTheLineStyle) {
  // Solid thin, thick and dotted outlines of each figure: thick adds the neighbours
  // across the outline, dotted leaves gaps.
  const std::pair<const char*, std::function<void(GraphicsDevice&)>> figures[] = {
      {"rectangle", [](GraphicsDevice& g) { Rectangle(g, 200, 140, 440, 340); }},
      {"circle", [](GraphicsDevice& g) { Circle(g, 320, 240, 120); }},
      {"ellipse", [](GraphicsDevice& g) { Ellipse(g, 320, 240, 0, 360, 120, 100); }},
      {"arc", [](GraphicsDevice& g) { Arc(g, 320, 240, 0, 359, 120); }},
  };
  for (const auto& [name, draw] : figures) {
    Screen thin, thick, dotted;
    draw(thin.g);
    SetLineStyle(thick.g, kSolidLn, 0, kThickWidth);
    draw(thick.g);
    SetLineStyle(dotted.g, kDottedLn, 0, kNormWidth);
    draw(dotted.g);
    // The leftmost point of every figure here is on row 240 at x = 200.
    EXPECT_EQ(thin.At(200, 240), 15) << name;
    EXPECT_EQ(thin.At(199, 240), 0) << name;
    EXPECT_EQ(thin.At(201, 240), 0) << name;
    EXPECT_EQ(thick.At(199, 240), 15) << name << " " << rw::test::SavePicture(thick.pc, name);
    EXPECT_EQ(thick.At(201, 240), 15) << name;
    const size_t thin_count = thin.Ink().size(), thick_count = thick.Ink().size(),
                 dotted_count = dotted.Ink().size();
    // Three pixels across would triple the count, but neighbours overlap on curves and corners;
    // more than two and a half times is demanded.
    EXPECT_GT(thick_count, 5 * thin_count / 2) << name;
    // Two on and two off lights about half of the outline, so the accepted range is from a third
    // to two thirds.
    EXPECT_LT(dotted_count, 2 * thin_count / 3)
        << name << " " << rw::test::SavePicture(dotted.pc, name);
    EXPECT_GT(dotted_count, thin_count / 3) << name;
  }
  Screen corner;
  SetLineStyle(corner.g, kSolidLn, 0, kThickWidth);
  Rectangle(corner.g, 100, 100, 200, 150);
  // Widening the sides from 100 to 99 and from 200 to 201 would leave notches at the outer corners
  // if each side stopped at its original end.
  for (const Point& p : {Point{99, 99}, Point{201, 99}, Point{99, 151}, Point{201, 151}}) {
    EXPECT_EQ(corner.At(p.first, p.second), 15) << "thick corner " << p.first << "," << p.second;
  }
}

// ---- Arcs and ellipses ------------------------------------------------------------------

TEST(GraphicsArcs, AnglesRunCounterClockwiseFromTheRightWithYDown) {
  // Height grows downwards on the screen, so the point at 90 degrees is the offset 0,-r and the
  // one at 270 degrees is 0,r.
  constexpr int cx = 300, cy = 200, r = 40;
  struct Case {
    const char* name;
    int start, end;
    bool left, right, up, down;  // which sides of the centre may have pixels
    std::vector<Point> must;     // offsets from the centre that are drawn
  };
  const Case cases[] = {
      {"0 to 90", 0, 90, false, true, true, false, {{r, 0}, {0, -r}}},
      {"90 to 180", 90, 180, true, false, true, false, {{0, -r}, {-r, 0}}},
      {"180 to 270", 180, 270, true, false, false, true, {{-r, 0}, {0, r}}},
      {"270 to 360", 270, 360, false, true, false, true, {{0, r}, {r, 0}}},
      {"340 to 20", 340, 20, false, true, true, true, {{r, 0}}},
      {"250 to 290 (points down)", 250, 290, true, true, false, true, {{0, r}}},
      {"70 to 110 (points up)", 70, 110, true, true, true, false, {{0, -r}}},
      {"158 to 198 (points left)", 158, 198, true, false, true, true, {{-r, 0}}},
      {"-20 to 20", -20, 20, false, true, true, true, {{r, 0}}},
      {"20 to 380 is whole", 20, 380, true, true, true, true, {{r, 0}, {0, r}, {-r, 0}, {0, -r}}},
  };
  for (const Case& c : cases) {
    Screen s;
    Arc(s.g, cx, cy, c.start, c.end, r);
    const std::set<Point> ink = s.Ink();
    ASSERT_FALSE(ink.empty()) << c.name;
    bool left = false, right = false, up = false, down = false;
    for (const auto& [x, y] : ink) {
      // A pixel exactly on an axis of the centre counts for neither side. The arc from 0 to 90
      // ends at 300,160, which must not be taken for a pixel on the left.
      left |= x<cx, right |= x> cx, up |= y<cy, down |= y> cy;
    }
    auto picture = [&] { return rw::test::SavePicture(s.pc, c.name); };  // only on failure
    EXPECT_EQ(left, c.left) << c.name << " " << picture();
    EXPECT_EQ(right, c.right) << c.name << " " << picture();
    EXPECT_EQ(up, c.up) << c.name << " " << picture();
    EXPECT_EQ(down, c.down) << c.name << " " << picture();
    for (const auto& [dx, dy] : c.must)
      EXPECT_TRUE(ink.count({cx + dx, cy + dy})) << c.name << " " << dx << "," << dy;
  }
  Screen whole, circle;
  Arc(whole.g, cx, cy, 0, 360, r);
  Circle(circle.g, cx, cy, r);
  EXPECT_EQ(whole.pc.framebuffer, circle.pc.framebuffer);
  Screen across_zero, two_halves;
  // When the end is smaller than the start the arc runs on through 0. From 340 to 20 it must match
  // the two parts 340 to 360 and 0 to 20 pixel for pixel.
  Arc(across_zero.g, cx, cy, 340, 20, r);
  Arc(two_halves.g, cx, cy, 340, 360, r);
  Arc(two_halves.g, cx, cy, 0, 20, r);
  EXPECT_EQ(across_zero.pc.framebuffer, two_halves.pc.framebuffer);
}

TEST(GraphicsArcs, EllipsesFillTheirBoxAndAreClosed) {
  // Zero radii flatten the ellipse to a line or a point, and very unequal ones make steep and flat
  // stretches where gaps are likely.
  const std::pair<int, int> radii[] = {{0, 0},    {1, 1},    {5, 2},  {2, 9},  {40, 40},
                                       {150, 30}, {20, 200}, {0, 25}, {33, 0}, {300, 220}};
  constexpr int cx = 320, cy = 240;
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const auto& [rx, ry] : radii) {
      Screen s;
      SetLineStyle(s.g, kSolidLn, 0, width);
      SetColor(s.g, 11);
      Ellipse(s.g, cx, cy, 0, 360, rx, ry);
      // A thick outline reaches one pixel further; a lone point is thickened only upright.
      const int hw = width == kThickWidth ? 1 : 0, hw_x = (rx > 0 || ry > 0) ? hw : 0;
      const std::string name =
          std::to_string(rx) + "x" + std::to_string(ry) + " width " + std::to_string(width);
      const Box b = BoundsOf(s.Ink());
      // For 150x30 with a thick line the left edge is 320 - 150 - 1 = 169: the outline has to
      // reach its radius exactly on each side.
      EXPECT_EQ(b.x1, cx - rx - hw_x) << name << " " << rw::test::SavePicture(s.pc);
      EXPECT_EQ(b.x2, cx + rx + hw_x) << name;
      EXPECT_EQ(b.y1, cy - ry - hw) << name;
      EXPECT_EQ(b.y2, cy + ry + hw) << name;
      // Smaller radii leave no sure interior for a fill to start in.
      if (rx >= 2 && ry >= 2) {
        // A fill from the centre stays inside: the outline has no gap.
        SetFillStyle(s.g, kSolidFill, 4);
        // The fill spreads until it meets colour 11. Through a gap it would run on to the screen's
        // edges and make the box of all ink larger than the outline's.
        FloodFill(s.g, cx, cy, 11);
        const Box filled = BoundsOf(s.Ink());
        EXPECT_EQ(filled.x1, b.x1) << name << " leaks " << rw::test::SavePicture(s.pc);
        EXPECT_EQ(filled.y1, b.y1) << name << " leaks";
        EXPECT_EQ(filled.x2, b.x2) << name << " leaks";
        EXPECT_EQ(filled.y2, b.y2) << name << " leaks";
        EXPECT_EQ(s.At(cx, cy), 4) << name;
      }
    }
  }
}

TEST(GraphicsArcs, NegativeRadiiDrawLikeTheirSize) {
  Screen a, b;
  // The sign is dropped from each radius separately, and the full sweep makes the two pictures
  // comparable pixel by pixel.
  Ellipse(a.g, 200, 200, 0, 360, -30, -20);
  Ellipse(b.g, 200, 200, 0, 360, 30, 20);
  EXPECT_EQ(a.pc.framebuffer, b.pc.framebuffer);
}

// ---- Fills -----------------------------------------------------------------------------

bool HatchBit(int x, int y) { return y % 8 == 0 || x % 8 == 0; }

TEST(GraphicsFill, FillEllipseOutlinesInTheColourAndFillsWithTheFillStyle) {
  Screen s;
  SetColor(s.g, 1);
  SetFillStyle(s.g, kHatchFill, 4);
  FillEllipse(s.g, 300, 200, 60, 40);
  EXPECT_EQ(s.At(240, 200), 1);
  EXPECT_EQ(s.At(300, 160), 1);
  // This box lies well within the ellipse: at its corner (30/60)² + (20/40)² is 0.5, below 1, so
  // no outline pixel disturbs the comparison.
  for (int y = 180; y <= 220; ++y) {
    for (int x = 270; x <= 330; ++x) {
      // The hatch is fixed to screen coordinates and not to the ellipse, so neighbouring fills
      // line up. Column 272 is lit over its full height because 272 is a multiple of 8.
      ASSERT_EQ(s.At(x, y), HatchBit(x, y) ? 4 : 0)
          << x << "," << y << " " << rw::test::SavePicture(s.pc);
    }
  }
  EXPECT_EQ(s.At(238, 200), 0);

  // The figures blank a disc with a solid fill in colour 0.
  PaintBusyBackground(s.pc);
  SetFillStyle(s.g, kSolidFill, 0);
  FillEllipse(s.g, 300, 200, 20, 20);
  EXPECT_EQ(s.At(300, 200), 0);
  EXPECT_EQ(s.At(310, 195), 0);
  // Even when the inside is blanked with colour 0, the rim is still drawn in the current colour,
  // here at 300 - 20.
  EXPECT_EQ(s.At(280, 200), 1);
}

TEST(GraphicsFill, FloodFillStopsAtTheBorderColour) {
  for (const int style : {kSolidFill, kHatchFill}) {
    Screen s;
    // Colour 1 is not the border colour, so the fill has to pass across these lines and not stop
    // at them.
    SetColor(s.g, 1);  // plan lines inside and across the area, under its border
    Line(s.g, 150, 50, 150, 250);
    Line(s.g, 120, 120, 280, 180);
    PutPixel(s.g, 50, 50, 7);
    SetColor(s.g, 11);
    Rectangle(s.g, 100, 100, 300, 200);
    const auto before = s.pc.framebuffer;
    // Fill and border share colour 11. The fill must keep its own new pixels apart from the
    // border, or the hatch it has just drawn would fence it in.
    SetFillStyle(s.g, style, 11);
    FloodFill(s.g, 200, 150, 11);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x > 100 && x < 300 && y > 100 && y < 200;
        const uint8_t old = before[y * kScreenWidth + x];
        // A solid fill covers everything inside. A hatched one sets only the hatch pixels and
        // leaves what was there between them, including the plan lines.
        const uint8_t expected = !inside               ? old
                                 : style == kSolidFill ? 11
                                 : HatchBit(x, y)      ? 11
                                                       : old;
        ASSERT_EQ(s.At(x, y), expected)
            << x << "," << y << " style " << style << " " << rw::test::SavePicture(s.pc);
      }
    }
  }
}

TEST(GraphicsFill, FloodFillStaysInsideTheViewport) {
  Screen s;
  SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
  SetFillStyle(s.g, kSolidFill, 2);
  FloodFill(s.g, 10, 10, 15);  // no border anywhere
  const Box b = BoundsOf(s.Ink());
  EXPECT_EQ(b.x1, kVx1);
  EXPECT_EQ(b.y1, kVy1);
  EXPECT_EQ(b.x2, kVx2);
  EXPECT_EQ(b.y2, kVy2);
  // The box shows only how far the fill reached; the count of 200 * 150 = 30000 shows that no
  // pixel within it was skipped.
  EXPECT_EQ(s.Ink().size(), size_t((kVx2 - kVx1 + 1) * (kVy2 - kVy1 + 1)));
}

TEST(GraphicsFill, FloodFillFromOutsideOrOnTheBorderDoesNothing) {
  Screen s;
  SetColor(s.g, 11);
  Rectangle(s.g, 100, 100, 300, 200);
  const auto before = s.pc.framebuffer;
  SetFillStyle(s.g, kSolidFill, 11);
  // Column 100 is the rectangle's left side. Starting there must not spill to either side of it.
  FloodFill(s.g, 100, 150, 11);
  EXPECT_EQ(s.pc.framebuffer, before) << "seed on the border";
  SetViewPort(s.g, 0, 0, 99, 99, true);
  // The place would be inside the rectangle if taken as a screen position, but it lies beyond the
  // viewport's last column 99, so the border alone does not stop this fill.
  FloodFill(s.g, 200, 150, 11);
  EXPECT_EQ(s.pc.framebuffer, before) << "seed outside the viewport";
}

TEST(GraphicsFill, FloodFillEndsOnAnyPicture) {
  // Fill colours equal to the border and to the picture, over noise and a comb.
  Screen s;
  PaintBusyBackground(s.pc);
  // Every other pixel of row 240 gets colour 3, which splits the row into single-pixel openings
  // when 3 is the border.
  for (int x = 0; x < kScreenWidth; x += 2) s.pc.framebuffer[240 * kScreenWidth + x] = 3;
  // The fill is drawn in the border's own colour and each picture is the result of earlier fills,
  // so the later rounds start from areas already filled.
  for (const int border : {3, 0, 15}) {
    for (const int style : {kSolidFill, kHatchFill, kEmptyFill}) {
      SetFillStyle(s.g, style, border);
      FloodFill(s.g, 320, 100, border);
      FloodFill(s.g, 1, 479, border);
    }
  }
  // Reaching this line is the whole check: the fills must come to an end, and the picture they
  // leave is not examined.
  SUCCEED();
}

// ---- Bad input --------------------------------------------------------------------------

TEST(GraphicsBadInput, FarCoordinatesDrawOnlyWhatIsVisible) {
  // The limits of a 16-bit coordinate. Other calls use the limits of int, where a plain difference
  // or sum of two coordinates would overflow.
  constexpr int kMax = 32767, kMin = -32768;
  const std::pair<const char*, std::function<void(GraphicsDevice&)>> calls[] = {
      {"line corner to corner", [](GraphicsDevice& g) { Line(g, kMin, kMin, kMax, kMax); }},
      {"line far away", [](GraphicsDevice& g) { Line(g, kMax, kMin, kMax, kMax); }},
      {"line of int extremes",
       [](GraphicsDevice& g) { Line(g, INT_MIN, INT_MAX, INT_MAX, INT_MIN); }},
      {"flat line of int extremes", [](GraphicsDevice& g) { Line(g, INT_MIN, 5, INT_MAX, 6); }},
      {"rectangle", [](GraphicsDevice& g) { Rectangle(g, kMin, kMin, kMax, kMax); }},
      {"rectangle of int extremes",
       [](GraphicsDevice& g) { Rectangle(g, INT_MIN, 3, INT_MAX, 90); }},
      {"huge circle", [](GraphicsDevice& g) { Circle(g, 100, 50, kMax); }},
      {"far circle", [](GraphicsDevice& g) { Circle(g, kMin, kMin, kMax); }},
      {"int circle", [](GraphicsDevice& g) { Circle(g, INT_MAX, INT_MIN, INT_MAX); }},
      {"huge arc", [](GraphicsDevice& g) { Arc(g, 0, 0, kMin, kMax, kMax); }},
      {"huge ellipse", [](GraphicsDevice& g) { Ellipse(g, 100, kMax, 0, 360, kMax, kMax); }},
      {"negative ellipse",
       [](GraphicsDevice& g) { Ellipse(g, 100, 50, INT_MIN, INT_MAX, kMin, INT_MIN); }},
      {"huge fill ellipse", [](GraphicsDevice& g) { FillEllipse(g, 100, 50, kMax, kMax); }},
      {"flood fill far seed", [](GraphicsDevice& g) { FloodFill(g, kMax, kMin, 1); }},
      {"pixels",
       [](GraphicsDevice& g) {
         PutPixel(g, kMin, kMax, 4);
         PutPixel(g, INT_MAX, 0, 4);
       }},
      {"line rel overflow",
       [](GraphicsDevice& g) {
         // The pen is already at the largest int when another INT_MAX is added, so a relative move
         // must cope with a sum that int cannot hold.
         MoveTo(g, INT_MAX, INT_MAX);
         LineRel(g, INT_MAX, INT_MAX);
         MoveRel(g, INT_MIN, INT_MIN);
         LineRel(g, INT_MIN, 5);
       }},
      {"text far",
       [](GraphicsDevice& g) {
         for (int font : {kDefaultFont, kTriplexFont, kSmallFont}) {
           SetTextStyle(g, font, 0, 10);
           OutTextXY(g, kMax, kMin, "far away");
           OutTextXY(g, kMin, 30, std::string(300, 'W'));
           // Puts the pen five pixels below the largest int, so that advancing it by the text's
           // width passes the limit.
           MoveTo(g, INT_MAX - 5, 20);
           OutText(g, "overflow");
         }
       }},
      {"huge user size",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kSmallFont, 0, 0);
         // A scale of 32767 to 1 makes strokes far larger than the viewport, and the scale of 0 to
         // 1 below shrinks the text to nothing.
         SetUserCharSize(g, kMax, 1, kMax, 1);
         OutTextXY(g, 10, 10, "HUGE");
         SetUserCharSize(g, 0, 1, 0, 1);
         OutTextXY(g, 10, 10, "NONE");
       }},
  };
  for (const int width : {kNormWidth, kThickWidth}) {
    for (const int style : {kSolidLn, kDottedLn}) {
      for (const auto& [name, call] : calls) {
        Screen s;
        SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
        SetLineStyle(s.g, style, 0, width);
        call(s.g);
        const std::set<Point> ink = s.Ink();
        // Drawing nothing is a valid result for a figure that is entirely out of sight. What is
        // checked is that each call returns and that any ink lies within the viewport.
        if (ink.empty()) continue;
        const Box b = BoundsOf(ink);
        EXPECT_TRUE(b.x1 >= kVx1 && b.x2 <= kVx2 && b.y1 >= kVy1 && b.y2 <= kVy2)
            << name << " drew " << b.x1 << "," << b.y1 << " - " << b.x2 << "," << b.y2 << " "
            << rw::test::SavePicture(s.pc, name);
      }
    }
  }
}

TEST(GraphicsBadInput, AHugeFillCoversTheViewportExactly) {
  Screen s;
  SetViewPort(s.g, kVx1, kVy1, kVx2, kVy2, true);
  SetFillStyle(s.g, kSolidFill, 6);
  SetColor(s.g, 6);
  // With this radius the outline is far outside and each row of the viewport lies wholly in the
  // ellipse, so all 200 * 150 = 30000 pixels must be set. Row widths calculated in too small a
  // type would leave some of them blank.
  FillEllipse(s.g, 100, 75, 32767, 32767);
  EXPECT_EQ(s.Ink().size(), size_t((kVx2 - kVx1 + 1) * (kVy2 - kVy1 + 1)));
}

}  // namespace
}  // namespace rw
