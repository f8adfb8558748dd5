// The print job: pages read back from what each driver wrote (the plan's dots at actual
// and scaled size, the caption, blank pages), the ways out before a page (Esc on the
// printing-scale menu, Esc on the last setup screen, a printer that is not ready), the
// save offer, a port that cannot be written, and the drawing screen it returns to; on the
// print system, the page that arrives at a server of the test's own (one landscape PDF
// page, the export's drawing at true size) and each way the print system refuses it.
#include "printing/print_job.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/plan_export.h"
#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "platform/printer/printer_kit.h"
#include "tests/support/page_ink.h"
#include "tests/support/print_rig.h"
#include "tests/support/private_cups.h"
#include "tests/support/program_copy.h"
#include "tests/support/scenario.h"

namespace rw {
namespace {

using test::PrintRig;

constexpr double kScaled = 0.6698666;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Runs body in a child process and gives its result, or nullopt when it has not ended
// within the time (it is killed then): a step that may block for ever fails the test
// instead of hanging it.
std::optional<int> ResultWithin(std::chrono::seconds limit, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(PrintJob, ThePlanLandsOnTheExpectedDotsAtActualAndScaledSize) {
  struct Case {
    PrinterSettings settings;
    double factor_x, factor_y;
    int dpi_down;  // dots per inch across the paper, which runs down the landscape page
    double print_scale_x = 1.0, print_scale_y = 1.0;
  };
  const Case cases[] = {
      {{3, 1, 1}, 1.17, 1.17, 75},
      {{3, 1, 2}, 2.34, 2.34, 150},
      {{1, 1, 2}, 2.25, 1.875, 120},
      {{2, 1, 2}, 2.8125, 2.8125, 180},
      {{3, 1, 2}, 2.34, 2.34, 150, 1.1, 0.9},
  };
  for (const Case& c : cases) {
    for (const char* item : {"1", "2"}) {
      const bool scaled = item[0] == '2';
      const std::string name = "driver " + std::to_string(c.settings.driver) + " resolution " +
                               std::to_string(c.settings.resolution) + " scales " +
                               std::to_string(c.print_scale_x) + " item " + item;
      PrintRig rig({"Y", item});
      rig.p.settings.printer = c.settings;
      rig.p.settings.horizontal_print_scale = c.print_scale_x;
      rig.p.settings.vertical_print_scale = c.print_scale_y;
      rig.Add(kKindLine, 100, 50, 300, 50);
      rig.ShowPlan();
      ASSERT_TRUE(rig.Run(PrintJob)) << name;
      const test::PrintedPage page = rig.Page();
      ASSERT_EQ(page.error, "") << name;
      if (c.settings.driver == kDriverHplj2) {
        EXPECT_EQ(page.raster_width, 8 * c.dpi_down) << name << ": 8 inches of dots across";
      }

      const double fx = c.factor_x * c.print_scale_x * (scaled ? kScaled : 1.0);
      const double fy = c.factor_y * c.print_scale_y * (scaled ? kScaled : 1.0);
      const int y = Round(50 * fy);
      EXPECT_TRUE(page.Inked(Round(100 * fx), y)) << name;
      EXPECT_TRUE(page.Inked(Round(300 * fx), y)) << name;
      EXPECT_FALSE(page.Inked(Round(300 * fx) + 1, y)) << name;
      const int line_dots = page.Ink(0, y, 100000, y);
      EXPECT_EQ(line_dots, Round(300 * fx) - Round(100 * fx) + 1) << name;

      // The caption: centred below the drawing area.
      const test::InkBox caption = test::InkBounds(page, 0, y + 1, 100000, 100000);
      if (!scaled) {
        EXPECT_TRUE(caption.empty()) << name << ": no caption at actual size";
      } else {
        ASSERT_FALSE(caption.empty()) << name;
        EXPECT_NEAR((caption.x1 + caption.x2) / 2.0, Round(320 * fx), 4) << name;
        EXPECT_NEAR((caption.y1 + caption.y2) / 2.0, Round(485 * fy), 4) << name;
        // Capitals an "M" high (6 screen pixels), with the descender of "p" below.
        const int height = caption.y2 - caption.y1 + 1;
        EXPECT_GE(height, Round(6 * fy)) << name;
        EXPECT_LE(height, Round(6 * fy * 1.6)) << name;
      }

      // Back on the drawing screen with the plan, everything the print changed put back.
      EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics) << name;
      EXPECT_EQ(rig.Pixel(200, 50), kDrawingColour) << name << ": the plan is redrawn";
      EXPECT_EQ(rig.p.printer_selection.horizontal_page_factor, c.factor_x) << name;
      EXPECT_EQ(rig.p.printer_selection.vertical_page_factor, c.factor_y) << name;
      EXPECT_FALSE(rig.p.print.scaled_printout) << name;
      EXPECT_EQ(rig.p.gfx.printer.status_column, 18) << name << ": the driver's display";
      EXPECT_EQ(rig.p.gfx.printer.status_row, 10) << name;
      EXPECT_EQ(rig.p.gfx.printer.last_outcome, PageOutcome::Printed) << name;
    }
  }
}

// The driver's configuration once went into a file of this name in the plan's folder.
// Whatever stands there now, a print neither follows it, nor waits on it, nor adds to
// the folder.
TEST(PrintJob, APrintWritesNothingIntoThePlanFolder) {
  const test::TempDir elsewhere;
  elsewhere.write("notes.txt", "the user's own file");
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
  } cases[] = {
      {"a link to a file",
       [&](const std::filesystem::path& at) {
         std::filesystem::create_symlink(elsewhere / "notes.txt", at);
       }},
      {"a named pipe", [](const std::filesystem::path& at) { mkfifo(at.c_str(), 0644); }},
  };
  enum Result { kPrinted, kNotPrinted, kFolderChanged };
  for (const auto& c : cases) {
    const std::optional<int> result = ResultWithin(std::chrono::seconds(15), [&] {
      PrintRig rig({"Y", "1"});
      c.plant(rig.dir / "drvcnf.$$$");
      const std::set<std::string> before = Entries(rig.dir.path());
      rig.Add(kKindLine, 100, 50, 300, 50);
      rig.ShowPlan();
      if (!rig.Run(PrintJob) || rig.p.gfx.printer.last_outcome != PageOutcome::Printed ||
          rig.Page().dots.empty()) {
        return kNotPrinted;
      }
      return Entries(rig.dir.path()) == before ? kPrinted : kFolderChanged;
    });
    ASSERT_TRUE(result.has_value()) << c.name << ": the print blocked";
    EXPECT_EQ(*result, kPrinted) << c.name
                                 << (*result == kFolderChanged ? ": a file appeared" : "");
    EXPECT_EQ(elsewhere.read("notes.txt"), "the user's own file") << c.name;
  }
}

// An empty plan: a blank page, or only the caption; the caption names the plan's scale.
TEST(PrintJob, AnEmptyPlanPrintsABlankPagePlusTheCaptionWhenScaled) {
  int caption_width[2] = {};
  for (int scale_code : {1, 3}) {
    for (const char* item : {"1", "2"}) {
      const std::string name = "scale " + std::to_string(scale_code) + " item " + item;
      PrintRig rig({"Y", key::F1, key::Esc, item}, scale_code);
      ASSERT_TRUE(rig.Run(PrintJob)) << name;
      const std::string n = std::to_string(8 * scale_code);
      EXPECT_TRUE(rig.Saw(" Printout will be scaled to 1/" + n + "\" per Ft.")) << name;
      EXPECT_TRUE(rig.Saw(" Item 2. prints the Plan at a scale of 1/" + n + "\" per ft.")) << name;
      const test::PrintedPage page = rig.Page();
      ASSERT_EQ(page.error, "") << name;
      if (item[0] == '1') {
        EXPECT_TRUE(page.dots.empty()) << name;
        continue;
      }
      const double f = 2.34 * kScaled;
      const test::InkBox all = test::InkBounds(page, 0, 0, 100000, 100000);
      ASSERT_FALSE(all.empty()) << name;
      EXPECT_NEAR((all.y1 + all.y2) / 2.0, Round(485 * f), 4) << name << ": only the caption";
      caption_width[scale_code == 3] = all.x2 - all.x1;
      EXPECT_EQ(HeaderScaleCode(rig.p.plan), scale_code) << name;
    }
  }
  EXPECT_GT(caption_width[1], caption_width[0]) << "\"24\" is a digit wider than \"8\"";
}

TEST(PrintJob, EscOnThePrintingScaleMenuPrintsNothingAndRedraws) {
  PrintRig rig({"Y", key::Esc});
  rig.Add(kKindLine, 100, 50, 300, 50);
  rig.ShowPlan();
  ASSERT_TRUE(rig.Run(PrintJob));
  EXPECT_TRUE(rig.Saw("Printing Scale:"));
  EXPECT_TRUE(rig.Saw(" Adjust the Printing Scale to fit YOUR Printer."));
  EXPECT_EQ(rig.printed, "");
  EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_EQ(rig.Pixel(200, 50), kDrawingColour);
}

TEST(PrintJob, EscOnTheLastSetupScreenAbandonsTheJob) {
  // The HP driver's last screen is the resolution; a dot-matrix driver's the port.
  {
    PrintRig rig({"N", "3", "2", key::Esc});
    rig.Add(kKindLine, 100, 50, 300, 50);
    rig.ShowPlan();
    ASSERT_TRUE(rig.Run(PrintJob)) << "HP";
    EXPECT_FALSE(rig.Saw("Printing Scale:")) << "HP";
    EXPECT_EQ(rig.printed, "") << "HP";
    EXPECT_EQ(rig.p.settings.printer.port, kPortLpt2) << "HP: the choices made stay";
    EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics) << "HP";
    EXPECT_EQ(rig.Pixel(200, 50), kDrawingColour) << "HP";
    EXPECT_EQ(OpenWindowCount(rig.p.windows), 0) << "HP";
  }
  {
    PrintRig rig({"N", "1", key::Esc});
    ASSERT_TRUE(rig.Run(PrintJob)) << "dot matrix";
    EXPECT_FALSE(rig.Saw("Printing Scale:")) << "dot matrix";
    EXPECT_EQ(rig.p.settings.printer.driver, kDriverEp9Pin) << "dot matrix";
    EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics) << "dot matrix";
  }
  {
    // Esc on the driver screen alone goes on; the job prints.
    PrintRig rig({"N", key::Esc, "1", "1", "N", "1"});
    ASSERT_TRUE(rig.Run(PrintJob)) << "driver Esc";
    EXPECT_TRUE(rig.Saw(" Make the New Settings the Default Settings? <Y> or N"));
    EXPECT_EQ(rig.p.settings.printer, (PrinterSettings{3, 1, 1})) << "driver Esc";
    EXPECT_EQ(rig.Page().error, "") << "driver Esc: a page at 75 dpi";
    EXPECT_EQ(rig.p.printer_selection.mode_number, 16) << "driver Esc";
  }
}

TEST(PrintJob, TheNewSettingsAreSavedOnlyWhenAskedAndAllowed) {
  struct Case {
    const char* name;
    int dos_major, dos_minor;
    const char *driver, *port;
    const char* answer;  // to the save offer; empty when none may be shown
    PrinterSettings chosen;
    bool saved;
  };
  const Case cases[] = {
      {"Y", 5, 0, "2", "3", "Y", {2, 3, 2}, true},
      {"Enter", 5, 0, "1", "4", "\r", {1, 4, 2}, true},
      {"N", 5, 0, "2", "3", "N", {2, 3, 2}, false},
      {"old system", 3, 0, "2", "3", "", {2, 3, 2}, false},
  };
  // Only a save gets a program file to write; anywhere else a write would fail and say so
  // on the screen.
  const test::ProgramCopy copy;
  const long block_at = copy.OffsetOf(StoredValue::kPrinterBlock);
  for (const Case& c : cases) {
    PrintRig rig({"N", c.driver, c.port, c.answer, key::F1, key::Esc, key::Esc});
    rig.p.dos.version_major = c.dos_major;
    rig.p.dos.version_minor = c.dos_minor;
    rig.p.settings.program_path = c.saved ? copy.path() : (rig.dir / "no-program").string();
    const std::string before = test::FileBytesAt(copy.path(), block_at, kPrinterBlockSize);
    ASSERT_TRUE(rig.Run(PrintJob)) << c.name;
    const bool offered = c.answer[0] != '\0';
    EXPECT_EQ(rig.Saw(" Make the New Settings the Default Settings? <Y> or N"), offered) << c.name;
    EXPECT_FALSE(rig.Saw("Error writing to executable file")) << c.name;
    const PrinterSettings& s = c.chosen;
    EXPECT_EQ(test::FileBytesAt(copy.path(), block_at, kPrinterBlockSize),
              c.saved ? test::Bytes({s.driver, s.port, s.resolution}) : before)
        << c.name;
    EXPECT_EQ(rig.p.settings.printer, c.chosen) << c.name << ": in effect";
    // Without the save the calibration is not offered either, and the help is the short one.
    EXPECT_EQ(rig.Saw(" Adjust the Printing Scale to fit YOUR Printer."), offered) << c.name;
    EXPECT_EQ(rig.Saw(" Printer Scale selection.... Hit Esc "), offered) << c.name;
    EXPECT_EQ(rig.Saw(" Printer Scale selection.... HitEsc "), !offered) << c.name;
    EXPECT_EQ(rig.Saw("          Only if your scaled printouts are Not accurate, Or, if"), offered)
        << c.name;
    EXPECT_EQ(rig.printed, "") << c.name;
  }
}

TEST(PrintJob, TheTroubleLinesForEachStatus) {
  const char* expected[][3] = {
      {" Your printer is out of paper.", " Fix it & press Enter.", "Esc to Quit"},
      {" Your printer is offline.", "Push the button, and press Enter.", "Esc to Quit"},
      {"Mysterious printer error.", "Check it out and press Enter.", "Esc to Quit"},
      {" Your printer is off or busy.", "Push the button, and press Enter.", "Esc to Quit"},
  };
  for (int status = 1; status <= 4; ++status) {
    PrintRig shown, reference;
    for (PrintRig* rig : {&shown, &reference}) {
      SetTextStyle(rig->p.gfx, kTriplexFont, kHorizDir, 3);
      SetTextJustify(rig->p.gfx, kCentreText, kTopText);
    }
    ShowPrinterTrouble(shown.p.gfx, status);
    GraphicsDevice& g = reference.p.gfx;
    for (int k = 0; k < 3; ++k) {
      OutTextXY(g, 319, 239 + k * TextHeight(g, "M"), expected[status - 1][k]);
    }
    EXPECT_TRUE(shown.p.pc.framebuffer == reference.p.pc.framebuffer) << "status " << status;
  }
  PrintRig rig;
  const auto before = rig.p.pc.framebuffer;
  ShowPrinterTrouble(rig.p.gfx, 0);
  EXPECT_TRUE(rig.p.pc.framebuffer == before) << "ready: nothing to say";
}

TEST(PrintJob, APrinterThatIsNotReadyIsAskedAboutUntilEsc) {
  PrintRig rig({key::Enter, key::Esc});
  rig.UsePorts({{"ROOMWISE_LPT1", (rig.dir / "no-such-folder" / "lp").string()}});
  rig.Add(kKindLine, 100, 50, 300, 50);
  rig.ShowPlan();
  const auto drawing = rig.p.pc.framebuffer;
  EXPECT_EQ(PrinterStatusCheck(rig.p), 4);
  ASSERT_TRUE(rig.Run(PrintJob));
  ASSERT_EQ(rig.pictures.size(), 2u) << "Enter checked again";
  for (const auto& picture : rig.pictures) {
    EXPECT_FALSE(picture == drawing) << "the lines stand over the plan at each check";
  }
  EXPECT_TRUE(rig.p.pc.framebuffer == drawing) << "Esc: the unchanged drawing";
  EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_FALSE(rig.dir.exists("no-such-folder"));
  EXPECT_EQ(rig.p.gfx.printer.last_outcome, PageOutcome::None);
}

// The check asks the port the page goes to: a printer on LPT 2 prints while LPT 1 has
// none.
TEST(PrintJob, TheStatusCheckAsksThePortThePageGoesTo) {
  PrintRig rig({"Y", "1"});
  rig.UsePorts({{"ROOMWISE_LPT1", (rig.dir / "no-such-folder" / "lp").string()},
                {"ROOMWISE_LPT2", (rig.dir / "lpt2.prn").string()}});
  rig.Add(kKindLine, 100, 50, 300, 50);
  rig.p.settings.printer.port = kPortLpt2;
  EXPECT_EQ(PrinterStatusCheck(rig.p), 0);
  ASSERT_TRUE(rig.Run(PrintJob));
  rig.printed = rig.dir.read("lpt2.prn");
  const test::PrintedPage page = rig.Page();
  EXPECT_EQ(page.error, "");
  EXPECT_TRUE(page.Inked(Round(100 * 2.34), Round(50 * 2.34)));
  rig.p.settings.printer.port = kPortLpt1;
  EXPECT_EQ(PrinterStatusCheck(rig.p), 4);
}

TEST(PrintJob, APortThatCannotBeWrittenAsksAndTheJobComesBack) {
  PrintRig rig({"Y", "1", key::Enter, key::Esc});
  rig.UsePorts({{"ROOMWISE_LPT1", "|false"}});
  rig.Add(kKindLine, 100, 50, 300, 50);
  rig.ShowPlan();
  const PlanStore plan = rig.p.plan;
  const auto drawing = rig.p.pc.framebuffer;
  ASSERT_TRUE(rig.Run(PrintJob));
  ASSERT_EQ(rig.screens.size(), 4u) << "asked twice: once more after Enter";
  for (size_t at : {2u, 3u}) {
    const test::Cells& asked = rig.screens[at];
    EXPECT_TRUE(test::RowHas(asked, 1, " Printing ")) << at;
    EXPECT_EQ(test::ScreenAttr(asked, 2, 2), 0x14) << at << ": red on blue";
    EXPECT_TRUE(test::ScreenHas(asked, "try again")) << at << ": the driver's question";
  }
  EXPECT_EQ(rig.p.gfx.printer.last_outcome, PageOutcome::GivenUp);
  EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics);
  EXPECT_TRUE(rig.p.pc.framebuffer == drawing) << "the plan is drawn again";
  EXPECT_EQ(rig.p.plan.next_slot, plan.next_slot);
  EXPECT_TRUE(rig.p.plan.records == plan.records);
}

TEST(PrintJob, AltPInTheEditorPrintsAndTheEditorCarriesOn) {
  Scenario s({"L", key::Right, key::Right, "L", key::AltP, "Y", "1", "L"});
  std::string printed;
  s.program().gfx.printer.capture = &printed;
  s.RunEditor();
  EXPECT_TRUE(s.script_ended);
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(s.program().pc.display_mode, DisplayMode::Graphics);
  EXPECT_EQ(s.program().plan.next_slot, 2) << "the plan as it was";
  EXPECT_TRUE(s.program().editor.line_anchor_set) << "the editor took the next key";
}

// The print system's printers: a server of the test's own with the printer Office.
class OnThePrintSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::PrivateCups::ServerProgram().empty()) GTEST_SKIP() << "cupsd is not installed";
    ASSERT_TRUE(cups.running()) << cups.dir().read("cupsd.out");
    ASSERT_TRUE(cups.AddPrinter("Office"));
  }
  static void UseOffice(Program& p) {
    p.settings.printer.driver = kDriverPrintSystem;
    p.settings.print_destination = "Office";
  }
  test::PrivateCups cups;
};

// A new plan at the default size, a 10-foot wall (ten number-pad steps of 12 pixels from
// the cursor's start, which the read-out shows as 10' 0"), then Alt-P, the current
// printer, and the printing scale's item.
TEST_F(OnThePrintSystem, AltPSendsOneLandscapePdfPageOfTheExportsDrawingAtTrueScale) {
  struct Case {
    const char* item;
    double print_scale_x, print_scale_y;
    double inches;  // what a ruler on the line should read
  };
  const Case cases[] = {
      {"2", 1.0, 1.0, 1.25},          // 1/8 inch a foot
      {"2", 1.1, 0.9, 1.25 * 1.1},    // the print scales applied
      {"1", 1.0, 1.0, 120.0 / 64.0},  // the screen's size: 64 pixels an inch
  };
  int jobs = 0;
  for (const Case& c : cases) {
    const std::string name = std::string("item ") + c.item + " scale " +
                             std::to_string(c.print_scale_x) + "," +
                             std::to_string(c.print_scale_y);
    Scenario s({"1", key::Esc, "L", "6666666666", "L", key::AltP, "Y", c.item, "L"});
    Program& p = s.program();
    UseOffice(p);
    p.settings.horizontal_print_scale = c.print_scale_x;
    p.settings.vertical_print_scale = c.print_scale_y;
    p.current_plan_name = "HOUSE";
    s.Run();
    ASSERT_TRUE(s.script_ended) << name;
    EXPECT_TRUE(p.editor.line_anchor_set) << name << ": the editor took the next key";
    EXPECT_EQ(p.plan.next_slot, 2) << name << ": the plan as it was";
    const std::optional<test::PrivateCups::Job> job = cups.WaitForJob(++jobs);
    ASSERT_TRUE(job.has_value()) << name;
    EXPECT_EQ(job->title, "HOUSE") << name << ": named after the plan";

    s.dir().write("printed.pdf", job->pdf);
    const std::string printed = (s.dir() / "printed.pdf").string();
    const test::PdfInfo info = test::ReadPdfInfo(printed);
    EXPECT_EQ(info.pages, 1) << name;
    EXPECT_EQ(info.width, 756) << name << ": 10.5 inches across, landscape";
    EXPECT_EQ(info.height, 576) << name << ": 8 inches down";

    // A ruler at 720 dpi along the wall's row of dots.
    const double f = 2.34 * (c.item[0] == '2' ? 0.6698666 : 1.0) * c.print_scale_y;
    const int row = Round(Round(239 * f) * 720.0 / 150);
    const test::Ink wall =
        test::PdfInk(printed, (s.dir() / "wall.png").string(), 720, row - 20, 40);
    EXPECT_NEAR(test::LongestRun(wall) / 720.0, c.inches, c.inches * 0.01) << name;

    // Dot for dot the export's drawing of the same plan with the same scales, the
    // scaled printout's caption and all.
    ExportSettings settings;
    settings.scaled_printout = c.item[0] == '2';
    settings.print_scale_x = c.print_scale_x;
    settings.print_scale_y = c.print_scale_y;
    s.dir().write("export.pdf", EncodeExport(DrawExportPage(p.plan, settings), ExportFormat::Pdf));
    const test::Ink page = test::PdfInk(printed, (s.dir() / "page.png").string(), 150);
    const test::Ink exported =
        test::PdfInk((s.dir() / "export.pdf").string(), (s.dir() / "export.png").string(), 150);
    ASSERT_GT(page.Count(0, 0, page.width, page.height), 0) << name;
    EXPECT_TRUE(page.dots == exported.dots) << name;
  }
}

// Whatever the print system refuses, the plan stays as it was: the box of a printer that
// is off or busy stands over the drawing with the reason below it; Esc gives up, Enter
// starts the job again.
TEST(PrintJobOnThePrintSystem, ARefusedPageIsAPrinterThatIsOffWithTheReasonBelow) {
  if (test::PrivateCups::ServerProgram().empty()) GTEST_SKIP() << "cupsd is not installed";
  struct Case {
    const char* name;
    std::function<void(test::PrivateCups&)> before;  // Alt-P
    bool gone_at_scale_menu;  // the server goes after the check, before the page
    std::initializer_list<ScriptItem> keys;
    bool printed;
  };
  const Case cases[] = {
      {"destination stopped, Esc",
       [](test::PrivateCups& cups) { cups.Admin("cupsdisable", {"Office"}); },
       false,
       {key::Esc},
       false},
      {"destination stopped, started again, Enter",
       [](test::PrivateCups& cups) { cups.Admin("cupsdisable", {"Office"}); },
       false,
       {key::Enter, "Y", "1"},
       true},
      {"destination gone",
       [](test::PrivateCups& cups) {
         cups.Admin("lpadmin", {"-x", "Office"});
       },
       false,
       {key::Esc},
       false},
      {"server gone mid-job", [](test::PrivateCups&) {}, true, {"Y", "1", key::Esc}, false},
  };
  for (const Case& c : cases) {
    test::PrivateCups cups;
    ASSERT_TRUE(cups.running()) << c.name;
    ASSERT_TRUE(cups.AddPrinter("Office")) << c.name;
    c.before(cups);
    PrintRig rig(c.keys);
    rig.p.settings.printer.driver = kDriverPrintSystem;
    rig.p.settings.print_destination = "Office";
    rig.Add(kKindLine, 100, 50, 300, 50);
    rig.ShowPlan();
    const PlanStore plan = rig.p.plan;
    const auto drawing = rig.p.pc.framebuffer;
    std::vector<size_t> boxes;  // the waits that showed the box over the drawing
    std::string reason;         // what the print system says then
    rig.backend.on_wait([&](const Pc& pc, size_t delivered) {
      rig.screens.push_back(pc.cells);
      rig.pictures.push_back(pc.framebuffer);
      if (pc.display_mode == DisplayMode::Graphics) {
        boxes.push_back(rig.pictures.size() - 1);
        reason = DestinationTrouble("Office").value_or("");
      }
      if (c.gone_at_scale_menu && test::ScreenHas(pc.cells, "Printing Scale:")) cups.Stop();
      // Enter on the box finds the destination started again.
      if (c.printed && delivered == 0) cups.Admin("cupsenable", {"Office"});
    });
    ASSERT_TRUE(rig.Run(PrintJob)) << c.name;

    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
    // The box as the status check shows it for a printer that is off, over the plan, with
    // the reason below it.
    const auto box = [](std::string_view below) {
      PrintRig reference;
      reference.Add(kKindLine, 100, 50, 300, 50);
      reference.ShowPlan();
      GraphicsDevice& g = reference.p.gfx;
      SetTextStyle(g, kTriplexFont, kHorizDir, 3);
      SetTextJustify(g, kCentreText, kTopText);
      ShowPrinterTrouble(g, 4, below);
      return reference.p.pc.framebuffer;
    };
    EXPECT_TRUE(rig.pictures[boxes[0]] == box(reason)) << c.name << ": " << reason;
    EXPECT_FALSE(box(reason) == box("")) << c.name << ": the reason shows";

    EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics) << c.name;
    EXPECT_TRUE(rig.p.pc.framebuffer == drawing) << c.name << ": the plan drawn again";
    EXPECT_TRUE(rig.p.plan.records == plan.records) << c.name << ": the plan kept";
    EXPECT_EQ(rig.p.plan.next_slot, plan.next_slot) << c.name;
    EXPECT_EQ(cups.WaitForJob(1, c.printed ? 30000 : 500).has_value(), c.printed) << c.name;
  }
}

// Printing on a port never asks the print system: no connection reaches the socket the
// library is pointed at, through printer setup, a print and the program's start.
TEST(PrintJob, PrintingOnAPortNeverAsksThePrintSystem) {
  test::TempDir dir;
  const std::string socket_path = (dir / "cups.sock").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  socket_path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  test::EnvironmentVariable server("CUPS_SERVER", socket_path);
  cupsSetServer(nullptr);

  PrintRig rig({"N", "3", "1", "2", "N", "1"});
  rig.Add(kKindLine, 100, 50, 300, 50);
  ASSERT_TRUE(rig.Run(PrintJob));
  EXPECT_EQ(rig.Page().error, "");
  Scenario s({key::Esc, "X"});
  s.Run();
  EXPECT_EQ(s.exit_code, 0);
  EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "no one called";
  close(listener);
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace rw
