// The printer kit: the driver configuration, text-height sizing and text fitting,
// the status check, and a page printed through CloseGraph with the driver's progress
// display and its questions on the text console.
#include "platform/printer/printer_kit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/console/keys.h"
#include "platform/console/text_console.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// Exercises the printer driver without a real printer: pages go to memory, files or shell
// commands, and the tests read back the text factors, console cells and bytes that result.
// OpenPage opens a page whose output is captured in a string, for the sizing and fitting cases.
// Printing joins a scripted keyboard, a text console and a map of environment variables to one
// device, and PrintALine opens, draws and closes a page on it. Any question comes up during that
// call and is gone when it returns, so a callback copies it off the screen at each wait for a key.
// The port variable therefore has to be set before PrintALine, and the copies are read after it.
TEST(PrinterKit, TheDriverConfigurationHoldsStatusPositionRecords) {
  PrinterOutput out;
  ASSERT_TRUE(AppendStatusPosition(out, 5, 5));
  ResetDriverConfig(out);
  EXPECT_TRUE(out.driver_config.empty()) << "a reset forgets the records before";
  ASSERT_TRUE(AppendStatusPosition(out, 18, 10));
  ASSERT_TRUE(AppendStatusPosition(out, 0, 24));
  // A record is three bytes: the type 4, then the column, then the row. Two calls leave six bytes,
  // in call order.
  EXPECT_EQ(out.driver_config, (std::vector<uint8_t>{4, 18, 10, 4, 0, 24}));
  // Column and row get one byte each, so 256 and -1 cannot be stored and are refused through the
  // return value.
  EXPECT_FALSE(AppendStatusPosition(out, 256, 0));
  EXPECT_FALSE(AppendStatusPosition(out, 0, -1));
  EXPECT_EQ(out.driver_config.size(), 6u) << "a refused record adds nothing";
  ReadDriverConfig(out);
  EXPECT_EQ(out.status_column, 0) << "the last record wins";
  EXPECT_EQ(out.status_row, 24);

  // Hand-made bytes: a position, a record of type 9, then another position. Reading has to stop at
  // the 9; skipping over it would give 30, 30.
  out.driver_config = {4, 18, 10, 9, 1, 1, 4, 30, 30};
  ReadDriverConfig(out);
  EXPECT_EQ(out.status_column, 18) << "a record of another type ends them";
  EXPECT_EQ(out.status_row, 10);
  // The fields held 18 and 10 a moment ago, so the zeros below show that no old position survives
  // a reset followed by a read.
  ResetDriverConfig(out);
  ReadDriverConfig(out);
  EXPECT_EQ(out.status_column, 0) << "none: the top left corner";
  EXPECT_EQ(out.status_row, 0);
}

// A printer page opened on its own device.
struct OpenPage {
  GraphicsDevice g;
  std::string printed;
  OpenPage(const char* driver_name, int mode) {
    // The device keeps a pointer to this object's own string, so an OpenPage has to stay where it
    // was built.
    g.printer.capture = &printed;
    int driver = InstallUserDriver(g, driver_name);
    InitGraph(g, driver, mode, "");
  }
};

TEST(PrinterKit, TextHeightSizingFollowsItsArithmetic) {
  // The small font measures 6 dots and the triplex 21 at user size 1/1; a 9-pin page's
  // dots are 8333 wide to 10000 tall, a laser page's square.
  const struct {
    const char* driver;
    int mode;
    int font;
    int h;
    // The height factor is h * 100 / font dots, cut to a whole number: 7 * 100 / 6 gives 116. The
    // width factor comes from that cut value: on the 9-pin page 116 * 10000 / 8333 gives 139,
    // where the uncut 116.67 would give 140.
    int x_factor, y_factor;
  } cases[] = {
      {"HPLJ2", 18, kSmallFont, 12, 200, 200},   {"HPLJ2", 18, kSmallFont, 7, 116, 116},
      {"HPLJ2", 18, kTriplexFont, 29, 138, 138}, {"EP9PIN", 17, kSmallFont, 12, 240, 200},
      {"EP9PIN", 17, kSmallFont, 7, 139, 116},   {"EP24PIN", 16, kSmallFont, 3, 50, 50},
  };
  for (const auto& c : cases) {
    OpenPage page(c.driver, c.mode);
    // The size 4 is there to be replaced: SizeTextHeight must switch to kUserCharSize and keep the
    // font.
    SetTextStyle(page.g, c.font, kHorizDir, 4);
    SizeTextHeight(page.g, c.h);
    const std::string name =
        std::string(c.driver) + " font " + std::to_string(c.font) + " h " + std::to_string(c.h);
    EXPECT_EQ(page.g.user_mult_x, c.x_factor) << name;
    EXPECT_EQ(page.g.user_div_x, 100) << name;
    EXPECT_EQ(page.g.user_mult_y, c.y_factor) << name;
    EXPECT_EQ(page.g.user_div_y, 100) << name;
    const TextSettings text = GetTextSettings(page.g);
    EXPECT_EQ(text.font, c.font) << name;
    EXPECT_EQ(text.char_size, kUserCharSize) << name;
    // One dot of slack, because the factor was cut: height 7 gives 6 * 1.16 = 6.96 dots.
    EXPECT_NEAR(TextHeight(page.g, "H"), c.h, 1) << name;
  }
}

TEST(PrinterKit, TextFittingNarrowsOnlyTextThatIsTooWide) {
  OpenPage page("EP9PIN", 17);
  SetTextStyle(page.g, kSmallFont, kHorizDir, 4);
  const std::string s = "12' 6\"";
  SizeTextHeight(page.g, 24);
  const int sized_x = page.g.user_mult_x, sized_y = page.g.user_mult_y;
  const int natural = TextWidth(page.g, s);

  // The limit equals the text's own width, the edge case: only text wider than the limit may be
  // narrowed.
  FitText(page.g, 24, natural, s);
  EXPECT_EQ(page.g.user_mult_x, sized_x) << "text that fits keeps its width";
  EXPECT_EQ(page.g.user_mult_y, sized_y);

  const int w = natural / 2;
  FitText(page.g, 24, w, s);
  // The product comes before the integer division. With a factor of 480, a width of 101 and w = 50
  // this gives 237; dividing 50 by 101 first would give 0.
  EXPECT_EQ(page.g.user_mult_x, sized_x * w / natural) << "xfac * w / width, cut";
  EXPECT_EQ(page.g.user_mult_y, sized_y) << "the height stays";
  EXPECT_LE(TextWidth(page.g, s), w);
}

// A printing set-up on the headless back-end: the console for the driver, a page on
// LPT 1 at 75 dpi, and the port's variable from the test.
struct Printing {
  HeadlessBackend backend;
  Pc pc;
  TextConsole con;
  GraphicsDevice g;
  std::map<std::string, std::string> environment;
  std::vector<std::string> seen;  // the driver's problem lines at each wait for a key
  std::string question;           // and its question line at the last one
  test::TempCurrentDir dir;

  // The console, the device and both callbacks point back into this object, so a Printing must not
  // be copied or moved.
  explicit Printing(std::initializer_list<ScriptItem> keys) : backend(keys) {
    pc.backend = &backend;
    con.pc = &pc;
    g.pc = &pc;
    g.printer.console = &con;
    g.printer.stall_timeout_ms = 2000;
    // The map is searched at each call, so a test can set a variable after construction. A name
    // that is not in the map counts as unset, not as empty.
    g.printer.environment = [this](std::string_view name) -> std::optional<std::string> {
      const auto found = environment.find(std::string(name));
      if (found == environment.end()) return std::nullopt;
      return found->second;
    };
    backend.on_wait([this](const Pc&, size_t) {
      seen.push_back(Problem());
      question = Row(15);
    });
    // The reset makes (18, 10) the only record. The other positions follow from it: column 18 in
    // Row, progress on rows 10 and 11, the problem on 13 and 14, the question on 15.
    ResetDriverConfig(g.printer);
    AppendStatusPosition(g.printer, 18, 10);
  }
  // Text of a screen row (from 0) from column 18 on.
  std::string Row(int row) const {
    std::string text;
    for (int x = 18; x < kTextColumns; ++x) {
      // A cell is two bytes with the character first, hence the factor 2. A zero character reads
      // as a space, so untouched cells count as blank.
      const char ch = char(pc.cells[size_t(row * kTextColumns + x) * 2]);
      text += ch == 0 ? ' ' : ch;
    }
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which gives an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  std::string Problem() const { return Row(13) + Row(14); }
  void PrintALine() {
    int driver = InstallUserDriver(g, "HPLJ2"), mode = 16;
    InitGraph(g, driver, mode, "");
    Line(g, 10, 10, 700, 10);
    CloseGraph(g);
  }
};

TEST(PrinterKit, ThePageShowsItsProgressAtTheStatusPosition) {
  Printing p({});
  p.environment["ROOMWISE_LPT1"] = (p.dir / "page.prn").string();
  // Zeroed cells tell an untouched cell from one written with a space; the checks on column 17 and
  // row 9 depend on that.
  p.pc.cells.fill(0);
  p.PrintALine();
  EXPECT_EQ(p.g.printer.last_outcome, PageOutcome::Printed);
  EXPECT_EQ(p.Row(10).substr(0, 12), "Rasterising ");
  EXPECT_EQ(p.Row(11).substr(0, 12), "Printing    ");
  EXPECT_NE(p.Row(10).find("100%"), std::string::npos) << p.Row(10);
  EXPECT_NE(p.Row(11).find("100%"), std::string::npos) << p.Row(11);
  EXPECT_EQ(p.pc.cells[size_t(10 * kTextColumns + 17) * 2], 0) << "nothing left of column 18";
  EXPECT_EQ(p.pc.cells[size_t(9 * kTextColumns + 18) * 2], 0) << "nothing above row 10";
  EXPECT_EQ(p.pc.display_mode, DisplayMode::Text);
  // The literal is split because E is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(p.dir.read("page.prn").substr(0, 2),
            "\x1b"
            "E");
  EXPECT_EQ(p.dir.read("page.prn").size(), p.g.printer.last_page_bytes);
  EXPECT_GT(p.backend.presents(), 2) << "the display is shown as it moves";
}

TEST(PrinterKit, AFailingPortAsksAndGivingUpReturns) {
  const struct {
    const char* name;
    std::string destination;  // "@" stands for the test's folder
    const char* problem;
  } cases[] = {
      {"a folder", "@", "Is a directory"},
      {"a missing device", "@/no-such-dir/lp0", "No such file"},
      {"a pipe to false", "|false", "exit status 1"},
      {"a pipe to a command that reads nothing", "|true", "stopped before"},
      {"a pipe to a command that stops early", "|head -c 10 > /dev/null", "stopped before"},
      {"a full disk", "/dev/full", "No space left"},
  };
  for (const auto& c : cases) {
    Printing p({"x", key::Special(scan::F1), key::Esc});  // other keys are no answer
    // The "@" can only be replaced here, since each case's folder exists only once its Printing
    // does.
    std::string destination = c.destination;
    if (destination[0] == '@') destination = p.dir.path().string() + destination.substr(1);
    p.environment["ROOMWISE_LPT1"] = destination;
    p.PrintALine();
    EXPECT_EQ(p.g.printer.last_outcome, PageOutcome::GivenUp) << c.name;
    // No keys left means that x and F1 were read and ignored before Esc ended the question.
    EXPECT_EQ(p.backend.keys_left(), 0u) << c.name;
    ASSERT_FALSE(p.seen.empty()) << c.name;
    EXPECT_NE(p.seen.back().find(c.problem), std::string::npos) << c.name << ": " << p.seen.back();
    EXPECT_EQ(p.question, "Enter: try again     Esc: give up") << c.name;
    EXPECT_EQ(p.Problem(), "") << c.name << ": the question goes once answered";
    EXPECT_FALSE(p.g.surface.printer_page) << c.name;
  }
}

TEST(PrinterKit, TryingAgainPrintsOnceThePortIsThere) {
  Printing p({key::Enter, key::WaitForPrompt});
  const auto folder = p.dir / "spool";
  p.environment["ROOMWISE_LPT1"] = (folder / "page.prn").string();
  // The user makes the port ready while the question is up.
  p.backend.on_wait([&](const Pc&, size_t) {
    // This callback takes the place of the constructor's, so it has to record the problem itself,
    // and before it creates the folder that cures it.
    p.seen.push_back(p.Problem());
    std::filesystem::create_directories(folder);
  });
  p.PrintALine();
  EXPECT_EQ(p.g.printer.last_outcome, PageOutcome::Printed);
  ASSERT_EQ(p.seen.size(), 1u) << "asked once";
  EXPECT_NE(p.seen[0].find("No such file"), std::string::npos) << p.seen[0];
  EXPECT_EQ(p.dir.read("spool/page.prn").size(), p.g.printer.last_page_bytes);
}

TEST(PrinterKit, WithoutAConsoleAFaultGivesUpAtOnce) {
  Printing p({});
  // Without a console there is nowhere to ask, and the script holds no key, so PrintALine has to
  // return by itself.
  p.g.printer.console = nullptr;
  p.environment["ROOMWISE_LPT1"] = "|false";
  p.PrintALine();
  EXPECT_EQ(p.g.printer.last_outcome, PageOutcome::GivenUp);
  EXPECT_TRUE(p.seen.empty());
}

TEST(PrinterKit, TheStatusCheckAsksTheFirstParallelPort) {
  Printing p({});
  const struct {
    const char* name;
    std::string lpt1;
    int status;
  } cases[] = {
      {"a file", (p.dir / "page.prn").string(), kPrinterReady},
      {"a command", "|lp -o raw", kPrinterReady},
      {"a folder", p.dir.path().string(), kPrinterIoError},
      {"a missing device", (p.dir / "none" / "lp0").string(), kPrinterIoError},
  };
  for (const auto& c : cases) {
    p.environment["ROOMWISE_LPT1"] = c.lpt1;
    // LPT 2 is ready in each case, so a check that looked at the wrong port would call the failing
    // rows ready.
    p.environment["ROOMWISE_LPT2"] = "|lp";
    EXPECT_EQ(CheckPrinterStatus(p.g.printer), c.status) << c.name;
  }
  std::string captured;
  // LPT 1 still leads to the missing device of the last case, so the ready status can only come
  // from the capture.
  p.g.printer.capture = &captured;
  EXPECT_EQ(CheckPrinterStatus(p.g.printer), kPrinterReady) << "a page into memory";
}

}  // namespace
}  // namespace rw
