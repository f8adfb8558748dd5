// Printer setup: the driver table as select printer driver reads it, the setup sequence
// with every key a choice screen takes, the screens and their help, and the settings
// summary; the print system's destinations from a server of the test's own, in place of
// the port screen, and the print system refused where there is none.
#include "printing/printer_setup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/graphics/graphics_device.h"
#include "tests/support/private_cups.h"
#include "tests/support/program_copy.h"
#include "tests/support/screen_text.h"

namespace rw {
namespace {

using test::Cells;
using test::RowHas;
using test::ScreenAttr;
using test::ScreenText;

// A Program on a scripted back-end with its windows set up, keeping the text screen as
// it stood at every key the program waited for.
struct Rig {
  explicit Rig(std::initializer_list<ScriptItem> keys = {}) : backend(keys) {
    backend.on_wait([this](const Pc& pc, size_t) { screens.push_back(pc.cells); });
    InitWindows(p.windows, p.con);
  }
  // Printer setup until it returns (true) or the script runs out (false).
  bool RunSetup() {
    try {
      PrinterSetup(p);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  bool Saw(const std::string& text) const {
    for (const Cells& c : screens) {
      if (test::ScreenHas(c, text)) return true;
    }
    return false;
  }
  HeadlessBackend backend;
  Program p{backend};
  std::vector<Cells> screens;
};

TEST(SelectPrinterDriver, ModeNumbersAndPageFactors) {
  struct Case {
    PrinterSettings settings;
    const char* driver;
    int mode;
    double horizontal, vertical;
    const char* label;  // the dot-matrix drivers keep the one before
  };
  const Case cases[] = {
      {{3, 1, 1}, "HPLJ2", 16, 1.17, 1.17, "75 Dpi"},
      {{3, 4, 2}, "HPLJ2", 58, 2.34, 2.34, "150 Dpi"},
      {{1, 2, 2}, "EP9PIN", 49, 2.25, 1.875, "before"},
      {{2, 3, 1}, "EP24PIN", 24, 2.8125, 2.8125, "before"},
      {{1, 4, 1}, "EP9PIN", 57, 2.25, 1.875, "before"},
      {{0, 9, 7}, "HPLJ2", 18, 2.34, 2.34, "150 Dpi"},  // damaged: the defaults 3, 1, 2
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.settings.driver) + "," +
                             std::to_string(c.settings.port) + "," +
                             std::to_string(c.settings.resolution);
    Rig rig;
    Program& p = rig.p;
    p.settings.printer = c.settings;
    p.printer_selection.resolution_label = "before";
    SelectPrinterDriver(p);
    const PrinterSelection first = p.printer_selection;
    EXPECT_EQ(first.driver_number, InstallUserDriver(p.gfx, c.driver)) << name;
    EXPECT_EQ(first.mode_number, c.mode) << name;
    EXPECT_EQ(first.horizontal_page_factor, c.horizontal) << name;
    EXPECT_EQ(first.vertical_page_factor, c.vertical) << name;
    EXPECT_EQ(first.resolution_label, c.label) << name;
    EXPECT_EQ(p.settings.printer, c.settings) << name << ": the settings are only read";
    SelectPrinterDriver(p);
    EXPECT_EQ(p.printer_selection.driver_number, first.driver_number) << name << ": again";
  }
}

// Each screen sets only its own setting: an item, Enter on the selected one, or Esc (and
// the close button) keeping it; F1 any number of times before the real choice; the
// resolution screen only for the HP driver. Select printer driver runs at the end.
TEST(PrinterSetup, EachScreenSetsOnlyItsSetting) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    PrinterSettings want;
    int mode;
  };
  const Case cases[] = {
      {"dot matrix skips the resolution screen", {"2", "3"}, {2, 3, 2}, 24},
      {"Esc keeps the driver", {key::Esc, "4", "1"}, {3, 4, 1}, 56},
      {"Esc keeps the port", {"1", key::Esc}, {1, 1, 2}, 17},
      {"Esc keeps the resolution", {"3", "2", key::Esc}, {3, 2, 2}, 50},
      {"Esc on every screen", {key::Esc, key::Esc, key::Esc}, {3, 1, 2}, 18},
      {"Enter takes the selected item",
       {key::Down, key::Enter, key::Down, key::Down, key::Enter},
       {2, 3, 2},
       24},
      {"F1 again and again",
       {key::F1, "x", key::F1, key::F1, key::F1, key::Esc, "3", key::F1, key::Enter, "2", key::F1,
        "q", "1"},
       {3, 2, 1},
       48},
      {"the close button keeps a setting", {key::Close, "2", key::Close}, {3, 2, 2}, 50},
  };
  for (const Case& c : cases) {
    Rig rig(c.keys);
    ASSERT_TRUE(rig.RunSetup()) << c.name << ": the sequence returns";
    const Program& p = rig.p;
    EXPECT_EQ(rig.backend.keys_left(), 0u) << c.name;
    EXPECT_EQ(p.settings.printer, c.want) << c.name;
    EXPECT_EQ(p.printer_selection.mode_number, c.mode) << c.name;
    EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
    EXPECT_EQ(p.con.close_keys, "\x1b") << c.name;
  }
  // The resolution label follows the resolution screen's choice.
  Rig rig({"3", "1", "1"});
  ASSERT_TRUE(rig.RunSetup());
  EXPECT_EQ(rig.p.printer_selection.resolution_label, "75 Dpi");
}

// Each screen as the user sees it, its help over the still-open menu after F1, and the
// same screen again after any key.
TEST(PrinterSetup, ChoiceScreensAndTheirHelp) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // to reach the screen, then F1 and a key
    size_t at;                               // the wait that shows the screen
    const char* title;
    std::vector<std::string> items;
    const char* help_title;
    std::vector<std::string> help;
  };
  const Case cases[] = {
      {"driver",
       {key::F1, "x"},
       0,
       "Initial Printer Setup:",
       {"Epson/IBM 9 pin dot matrix & compatibles ", "Epson/IBM 24 pin dot matrix & compatibles ",
        "HP LaserJet/DeskJet & compatibles ", "Print system (any printer of this desktop) "},
       " Printer selection Help",
       {" Most of the printers likely to be used with this program will",
        " be Compatible with one of the printer groups on this list.", "",
        " To find out which selection will be compatible with",
        " Your Printer, Check your printer's manual.           Hit Esc"}},
      {"port",
       {"3", key::F1, key::Esc},
       1,
       "PrinterPorts: ( USUALLY LPT 1 )",
       {"Printer Port LPT 1", "Printer Port LPT 2", "Serial Printer Port COM 1",
        "Serial Printer Port COM 2"},
       " Printer Port selection Help",
       {" The most common printer port is LPT 1.", "",
        " If you don't know which port your printer uses, check your",
        " owner's manual .......or experiment                 Hit Esc"}},
      {"resolution",
       {"3", "1", key::F1, key::F1},
       2,
       "HP Laser Jet Modes:",
       {" 75 dpi", " 150 dpi"},
       " Printer Resolution Help ",
       {" The fastest print mode is 75 Dpi.", "",
        " Printing at 150 Dpi is slower than 75 Dpi, but a little",
        " better quality. ...... only you can decide.           Hit Esc"}},
  };
  for (const Case& c : cases) {
    Rig rig(c.keys);
    ASSERT_FALSE(rig.RunSetup()) << c.name;
    ASSERT_EQ(rig.screens.size(), c.at + 3) << c.name;
    const Cells& screen = rig.screens[c.at];
    const int n = static_cast<int>(c.items.size());
    const int top = 14 - n - 2, bottom = 14 + n + 3;

    EXPECT_EQ(ScreenText(screen, 1, 1, 80), std::string(80, ' ')) << c.name << ": cleared";
    EXPECT_EQ(ScreenAttr(screen, 1, 1) >> 4, 0) << c.name << ": on black";
    EXPECT_EQ(ScreenText(screen, 6, 24, 11), " F-1 = Help") << c.name;
    EXPECT_EQ(ScreenAttr(screen, 6, 24), 1 + 16 * 7) << c.name;
    EXPECT_EQ(screen[((top - 1) * 80 + 11) * 2], 201) << c.name << ": menu from row " << top;
    EXPECT_EQ(screen[((bottom - 1) * 80 + 69) * 2], 188) << c.name << ": to row " << bottom;
    const std::string title = c.title;
    EXPECT_EQ(ScreenText(screen, 12 + (58 - static_cast<int>(title.size())) / 2, top + 1,
                         static_cast<int>(title.size())),
              title)
        << c.name;
    for (int k = 1; k <= n; ++k) {
      EXPECT_TRUE(RowHas(screen, top + 2 * k + 2, std::to_string(k) + ": "))
          << c.name << " item " << k;
      EXPECT_TRUE(RowHas(screen, top + 2 * k + 2, c.items[k - 1])) << c.name << " item " << k;
    }

    const Cells& help = rig.screens[c.at + 1];
    const int help_bottom = 1 + static_cast<int>(c.help.size()) + 1;
    EXPECT_EQ(help[0 * 160 + 7 * 2], 201) << c.name << ": help from column 8, row 1";
    EXPECT_EQ(help[(help_bottom - 1) * 160 + 71 * 2], 188) << c.name << ": to 72, " << help_bottom;
    EXPECT_TRUE(RowHas(help, 1, c.help_title)) << c.name;
    for (size_t i = 0; i < c.help.size(); ++i) {
      const int row = 2 + static_cast<int>(i);
      const std::string line = c.help[i] + std::string(63 - c.help[i].size(), ' ');
      EXPECT_EQ(ScreenText(help, 9, row, 63), line) << c.name << " help row " << row;
      EXPECT_EQ(ScreenAttr(help, 9, row), 4 + 16 * 7) << c.name << " help row " << row;
    }
    EXPECT_EQ(ScreenText(help, 6, 24, 11), " F-1 = Help") << c.name << ": menu still beneath";

    EXPECT_EQ(rig.screens[c.at + 2], screen) << c.name << ": the same screen again";
  }
}

// The summary leaves its window open; the third line only for the HP driver.
TEST(SettingsSummary, ShowsTheChoices) {
  struct Case {
    PrinterSettings settings;
    const char* driver;
    const char* port;
    const char* resolution;
    std::string destination = "";
    const char* port_label = " Default Printer Port  :    ";
  };
  const Case cases[] = {
      {{1, 2, 1}, "Dot Matrix 9 pin", "Lpt 2", ""},
      {{2, 3, 2}, "DotMatrix 24 pin", "Com 1", ""},
      {{3, 4, 1}, "Laser Jet", "Com 2", "75 Dpi"},
      {{3, 1, 2}, "Laser Jet", "Lpt 1", "150 Dpi", "Office"},
      // The destination in place of the port, cut to fit; none is the default one.
      {{4, 2, 1}, "Print system", "Office", "", "Office", " Print Destination     :    "},
      {{4, 1, 2},
       "Print system",
       "DDDDDDDDDDDDDDDDDDDDDDDDDDD...",
       "",
       std::string(kDestinationNameMax, 'D'),
       " Print Destination     :    "},
      {{4, 1, 2}, "Print system", "(default)", "", "", " Print Destination     :    "},
  };
  for (const Case& c : cases) {
    const std::string name = c.driver + std::string(" ") + c.port;
    Rig rig;
    rig.p.settings.printer = c.settings;
    rig.p.settings.print_destination = c.destination;
    SettingsSummary(rig.p);
    const Cells& cells = rig.p.pc.cells;
    EXPECT_EQ(OpenWindowCount(rig.p.windows), 1) << name;
    EXPECT_EQ(cells[(10 - 1) * 160 + 9 * 2], 201) << name << ": frame from (10, 10)";
    EXPECT_EQ(cells[(14 - 1) * 160 + 69 * 2], 188) << name << ": to (70, 14)";
    EXPECT_EQ(ScreenAttr(cells, 11, 11), 4) << name << ": red on black";
    // The line ends scroll the three-row interior: the lines stand on rows 11 to 13.
    const std::string driver = std::string("Default Printer Driver:    ") + c.driver;
    const std::string port = c.port_label + std::string(c.port);
    const std::string res =
        *c.resolution ? std::string(" Printer Resolution    :   ") + c.resolution : "";
    EXPECT_EQ(ScreenText(cells, 11, 11, 59), " " + driver + std::string(58 - driver.size(), ' '))
        << name;
    EXPECT_EQ(ScreenText(cells, 11, 12, 59), port + std::string(59 - port.size(), ' ')) << name;
    EXPECT_EQ(ScreenText(cells, 11, 13, 59), res + std::string(59 - res.size(), ' ')) << name;
  }
}

// A server with six printers, one of them the default and one with a name of the most
// characters a name may have: four a screen and a last item to the next ones, F1's
// help, and the destination chosen in place of a port, then saved with the others.
TEST(PrinterSetupOnThePrintSystem, TheDestinationScreenTakesThePortScreensPlace) {
  if (test::PrivateCups::ServerProgram().empty()) GTEST_SKIP() << "cupsd is not installed";
  test::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  const std::string longest(kDestinationNameMax, 'L');
  ASSERT_TRUE(cups.AddPrinter(longest));
  ASSERT_TRUE(cups.AddPrinter("Office", true));
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(cups.AddPrinter("Room" + std::to_string(i)));

  // The second screen's item 3 leads back to the first.
  Rig rig({"4", key::F1, "x", "5", "3", "1"});
  rig.p.settings.printer = {3, 2, 1};
  ASSERT_TRUE(rig.RunSetup());
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  ASSERT_EQ(rig.screens.size(), 6u);
  const std::vector<std::string> first = {std::string(42, 'L') + "...", "Office (default)", "Room1",
                                          "Room2", " More destinations..."};
  const std::vector<std::string> second = {"Room3", "Room4", " More destinations..."};
  for (const auto& [at, items] : {std::pair{1, first}, std::pair{4, second}, std::pair{5, first}}) {
    const Cells& screen = rig.screens[at];
    const int n = static_cast<int>(items.size()), top = 14 - n - 2;
    EXPECT_TRUE(RowHas(screen, top + 1, "Print System Destinations:")) << "wait " << at;
    for (int k = 1; k <= n; ++k) {
      EXPECT_TRUE(RowHas(screen, top + 2 * k + 2, std::to_string(k) + ": "))
          << "wait " << at << " item " << k;
      EXPECT_TRUE(RowHas(screen, top + 2 * k + 2, items[k - 1])) << "wait " << at << " item " << k;
    }
  }
  EXPECT_TRUE(RowHas(rig.screens[2], 1, " Print Destination selection Help"));
  EXPECT_FALSE(rig.Saw("PrinterPorts: ( USUALLY LPT 1 )")) << "no port screen";

  const Program& p = rig.p;
  EXPECT_EQ(p.settings.printer, (PrinterSettings{kDriverPrintSystem, 2, 1})) << "port kept";
  EXPECT_EQ(p.settings.print_destination, longest);
  EXPECT_EQ(p.printer_selection.horizontal_page_factor, 2.34) << "the export's page";
  EXPECT_EQ(p.printer_selection.vertical_page_factor, 2.34);
  EXPECT_EQ(OpenWindowCount(p.windows), 0);

  const test::ProgramCopy copy;
  SettingsState saved = p.settings;
  saved.program_path = copy.path();
  ASSERT_TRUE(WritePrinterSettings(saved, rig.p.dos, rig.p.con));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kPrinterBlock), test::Bytes({4, 2, 1}));
  EXPECT_EQ(copy.ValueInFile(StoredValue::kDestinationBlock), char(127) + longest);
}

// No print system, or one with nothing to print on: the list says so, the print system
// is not taken and the sequence goes on as after Esc on the driver screen. Already
// chosen, it stays chosen, and the sequence ends as after Esc on its last screen.
TEST(PrinterSetupOnThePrintSystem, WithoutAPrinterOfThePrintSystemItIsRefused) {
  struct Case {
    const char* name;
    bool server;  // one with no printers, else none at all
    const char* says;
  };
  const Case cases[] = {
      {"no print system", false, " No print system is running on this desktop:"},
      {"no printers", true, " The print system of this desktop has no printers."},
  };
  for (const Case& c : cases) {
    if (c.server && test::PrivateCups::ServerProgram().empty()) continue;
    test::TempDir dir;
    test::EnvironmentVariable nowhere("CUPS_SERVER", (dir / "no-server.sock").string());
    cupsSetServer(nullptr);
    std::optional<test::PrivateCups> cups;
    if (c.server) cups.emplace();

    Rig chosen({"4", "x", "2", key::Esc});
    EXPECT_FALSE(PrinterSetup(chosen.p)) << c.name << ": Esc on the resolution screen";
    ASSERT_EQ(chosen.screens.size(), 4u) << c.name;
    EXPECT_TRUE(RowHas(chosen.screens[1], 8, " Print System ")) << c.name;
    EXPECT_TRUE(RowHas(chosen.screens[1], 9, c.says)) << c.name;
    EXPECT_TRUE(RowHas(chosen.screens[1], 12, " The print system cannot be chosen.")) << c.name;
    EXPECT_TRUE(RowHas(chosen.screens[2], 9, "PrinterPorts: ( USUALLY LPT 1 )")) << c.name;
    EXPECT_EQ(chosen.p.settings.printer, (PrinterSettings{3, 2, 2})) << c.name;

    Rig kept({key::Esc, "x"});
    kept.p.settings.printer.driver = kDriverPrintSystem;
    kept.p.settings.print_destination = "Office";
    EXPECT_FALSE(PrinterSetup(kept.p)) << c.name << ": as after Esc on the last screen";
    EXPECT_EQ(kept.backend.keys_left(), 0u) << c.name;
    EXPECT_TRUE(kept.Saw(c.says)) << c.name;
    EXPECT_EQ(kept.p.settings.printer.driver, kDriverPrintSystem) << c.name;
    EXPECT_EQ(kept.p.settings.print_destination, "Office") << c.name;
    cupsSetServer(nullptr);
  }
}

}  // namespace
}  // namespace rw
