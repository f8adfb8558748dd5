// Print-scale calibration: the scale steps and their lower bound, every way out of the
// calibration menu with what reaches the program file, and the calibration square as
// the driver prints it, and as the print system gets it.
#include "printing/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/console/keys.h"
#include "printing/print_job.h"
#include "printing/printer_setup.h"
#include "settings/six_byte_real.h"
#include "tests/support/page_ink.h"
#include "tests/support/print_rig.h"
#include "tests/support/private_cups.h"
#include "tests/support/program_copy.h"

namespace rw {
namespace {

using test::PrintRig;

// Plays scripted keys against the print-scale calibration and checks what it leaves: the scales in
// the settings, the bytes in a copy of the program file, the recorded screens and the dots on the
// page. PrintRig carries the program state; settings and ports go in before Run, while screens,
// pages and outcomes are read after it. Expected values are turned into the forms the program
// leaves behind, whole dots and six-byte reals. The later cases reach the calibration from the
// print job, and send the square to a CUPS server that the test starts itself.
int Round(double v) { return static_cast<int>(std::lround(v)); }

std::string ScaleBytes(double scale) {
  const SixByteReal r = ToSixByteReal(scale);
  return std::string(r.begin(), r.end());
}

TEST(Calibration, EachStepMovesASixInchSideByTheFractionItNames) {
  // In menu order: item 1 is the smallest step and item 6 the largest.
  const double fractions[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 3.0 / 32, 1.0 / 8, 1.0 / 4};
  for (int item = 1; item <= 6; ++item) {
    const double fraction = fractions[item - 1];
    // Item 6 gives 1.02 * (1/4) / 6 = 0.0425, so a six-inch side moves by 0.255 inch.
    EXPECT_NEAR(6 * ScaleStep(item), 1.02 * fraction, 1e-5) << "item " << item;
    // Steps are added and subtracted, so going up and down again returns to the start. Multiplying
    // by 1.0425 and then by 0.9575 would end at 0.9982.
    EXPECT_NEAR(DecreasedScale(IncreasedScale(1.0, item), item), 1.0, 1e-12) << "item " << item;
  }
  EXPECT_EQ(ScaleStep(7), 0.0);
  EXPECT_EQ(DecreasedScale(0.0425, 6), kLowestPrintScale) << "reaching zero";
  EXPECT_EQ(DecreasedScale(0.02, 6), kLowestPrintScale) << "going below zero";
  // The bound replaces results of zero or less; it is not a minimum. 0.05 less step 1 is
  // 0.0473438, which is under the bound of 0.1 and is kept all the same.
  EXPECT_NEAR(DecreasedScale(0.05, 1), 0.0473438, 1e-9) << "above zero it stays";
}

// Every way out of the calibration and what each leaves in effect and in the file.
TEST(Calibration, TheMenuKeepsRestoresOrSavesTheScales) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    double start_x, start_y;
    // On the menu, 2 and 3 raise and lower the horizontal scale, 4 and 5 the vertical, and the
    // next digit picks the step. So "C", "2", "6", "5", "1" gives 1 + 0.0425 across and 1 -
    // 0.0026562 down. On a change screen, 7 and Esc go back without a step.
    double end_x, end_y;
    bool saved;
  };
  const Case cases[] = {
      {"intro Esc", {key::Esc}, 1.2, 0.8, 1.2, 0.8, false},
      {"Esc keeps", {"C", "2", "6", "5", "1", key::Esc}, 1.0, 1.0, 1.0425, 1 - 0.0026562, false},
      {"8 restores", {"c", "2", "6", "4", "3", "8"}, 1.1, 0.9, 1.1, 0.9, false},
      {"7 saves", {key::Enter, "3", "5", "4", "2", "7"}, 1.0, 1.0, 1 - 0.02125, 1.0053125, true},
      {"6 reverts", {"C", "2", "6", "6"}, 1.3, 0.7, 1.0, 1.0, true},
      {"both down to the bound", {"C", "3", "6", "5", "6", key::Esc}, 0.02, 0.02, 0.1, 0.1, false},
      {"change screens left unchanged",
       {"C", "2", key::Esc, "3", "7", "4", key::Esc, "5", "7", key::Esc},
       1.0,
       1.0,
       1.0,
       1.0,
       false},
  };
  // Only the saves get a program file to write; anywhere else a write would fail and say
  // so on the screen.
  const test::ProgramCopy copy;
  for (const Case& c : cases) {
    PrintRig rig;
    rig.backend.append(c.keys);
    rig.p.settings.program_path = c.saved ? copy.path() : (rig.dir / "no-program").string();
    rig.p.settings.horizontal_print_scale = c.start_x;
    rig.p.settings.vertical_print_scale = c.start_y;
    ASSERT_TRUE(rig.Run(PrintScaleCalibration)) << c.name;
    EXPECT_NEAR(rig.p.settings.horizontal_print_scale, c.end_x, 1e-12) << c.name;
    EXPECT_NEAR(rig.p.settings.vertical_print_scale, c.end_y, 1e-12) << c.name;
    EXPECT_EQ(OpenWindowCount(rig.p.windows), 0) << c.name;
    EXPECT_TRUE(rig.Saw(" Change Printing Scale? ")) << c.name;
    EXPECT_FALSE(rig.Saw("Error writing to executable file")) << c.name;
    if (c.saved) {
      const auto value = [&](StoredValue which) {
        return test::FileBytesAt(copy.path(), copy.OffsetOf(which), kPrintScaleSize);
      };
      // Both saving cases write to the same copy. The revert comes second, so it has to overwrite
      // 0.97875 and 1.0053125 with 1.0; a revert that wrote nothing would fail here.
      EXPECT_EQ(value(StoredValue::kHorizontalPrintScale), ScaleBytes(c.end_x)) << c.name;
      EXPECT_EQ(value(StoredValue::kVerticalPrintScale), ScaleBytes(c.end_y)) << c.name;
    }
  }
  // The saved bytes were compared with ScaleBytes, which relies on ToSixByteReal; this literal
  // ties that conversion to fixed bytes.
  const SixByteReal one = ToSixByteReal(1.0);
  EXPECT_EQ(std::string(one.begin(), one.end()), test::Bytes({0x81, 0, 0, 0, 0, 0}));
}

TEST(Calibration, AFailedSaveSaysSoForEachScaleAndKeepsThem) {
  PrintRig rig({"C", "2", "1", "7", "x"});
  rig.p.settings.program_path = (rig.dir / "no-program").string();
  ASSERT_TRUE(rig.Run(PrintScaleCalibration));
  ASSERT_FALSE(rig.screens.empty());
  int messages = 0;
  for (int row = 1; row <= kTextRows; ++row) {
    // The last recorded screen is the one that waited for the "x", with the messages still up.
    // Each row that has the text adds 1.
    messages += test::RowHas(rig.screens.back(), row, "Error writing to executable file");
  }
  EXPECT_EQ(messages, 2) << "one line for each scale, shown until a key";
  EXPECT_NEAR(rig.p.settings.horizontal_print_scale, 1.0026562, 1e-12) << "still in effect";
  EXPECT_EQ(OpenWindowCount(rig.p.windows), 0);
}

TEST(Calibration, HelpOnTheMenuAndOnAChangeScreenComesBack) {
  // F1 opens the help and the next key closes it. The "1" after the second help must still count
  // as a step on the horizontal screen, which the final 1.0026562 confirms.
  PrintRig rig({"C", key::F1, "x", "2", key::F1, "a", "1", key::Esc});
  ASSERT_TRUE(rig.Run(PrintScaleCalibration));
  EXPECT_TRUE(rig.Saw(" Help for altering Print Scaling......Press Esc "));
  EXPECT_TRUE(
      rig.Saw(" \"Exit WITHOUT saving Changes\" leaves you where you were before you came."));
  EXPECT_TRUE(rig.Saw(" Select a fraction Closest to what's needed...Esc Quits"));
  EXPECT_TRUE(rig.Saw(" Increase the HORIZONTAL: "));
  EXPECT_NEAR(rig.p.settings.horizontal_print_scale, 1.0026562, 1e-12);
  EXPECT_EQ(rig.printed, "");
}

// The square at the page factors times 1.3397333 times the print scales: 288 screen
// pixels a side, about 6 inches at print scale 1.
TEST(Calibration, TheSquarePrintsItsSideTimesTheFactors) {
  struct Case {
    PrinterSettings settings;
    double scale_x, scale_y;
  };
  const Case cases[] = {
      {{3, 1, 2}, 1.0, 1.0}, {{3, 1, 1}, 1.0, 1.0},   {{1, 1, 2}, 1.0, 1.0},
      {{2, 1, 2}, 1.0, 1.0}, {{3, 1, 2}, 1.05, 0.95},
  };
  for (const Case& c : cases) {
    const std::string name = "driver " + std::to_string(c.settings.driver) + " resolution " +
                             std::to_string(c.settings.resolution) + " scales " +
                             std::to_string(c.scale_x) + "/" + std::to_string(c.scale_y);
    PrintRig rig({"C", "1", key::Esc});
    // This line crosses the square at row 50. If the plan were printed too, the ink found inside
    // the square would begin there instead of near row 140.
    rig.Add(kKindLine, 100, 50, 300, 50);
    rig.p.settings.printer = c.settings;
    rig.p.settings.horizontal_print_scale = c.scale_x;
    rig.p.settings.vertical_print_scale = c.scale_y;
    // This has to follow the settings above, because the page factors it selects depend on the
    // driver and resolution. They are copied before the run to show later that the calibration put
    // them back.
    SelectPrinterDriver(rig.p);
    const PrinterSelection selection = rig.p.printer_selection;
    const PlanStore plan = rig.p.plan;
    ASSERT_TRUE(rig.Run(PrintScaleCalibration)) << name;
    const test::PrintedPage page = rig.Page();
    ASSERT_EQ(page.error, "") << name;

    // For the HP driver at resolution 2, fx is 2.34 * 1.3397333 = 3.135, so screen columns 10 and
    // 298 land on dots 31 and 934, about 6.02 inches apart at 150 dpi.
    const double fx = selection.horizontal_page_factor * kSquareFactor * c.scale_x;
    const double fy = selection.vertical_page_factor * kSquareFactor * c.scale_y;
    const test::InkBox box = test::InkBounds(page, 0, 0, 100000, 100000);
    EXPECT_EQ(box.x1, Round(10 * fx)) << name;
    EXPECT_EQ(box.y1, Round(10 * fy)) << name;
    EXPECT_EQ(box.x2, Round(298 * fx)) << name;
    EXPECT_EQ(box.y2, Round(298 * fy)) << name;
    // Each edge is rounded by itself, so the side may differ from 288 * fx by a dot.
    EXPECT_NEAR(box.x2 - box.x1, 288 * fx, 1) << name;
    EXPECT_NEAR(box.y2 - box.y1, 288 * fy, 1) << name;
    // The page factor times 64 is the dots per inch: 2.25 * 64 = 144. For the HP driver 2.34 * 64
    // is 149.76, not quite 150, so it is left out.
    if (c.scale_x == 1.0 && c.settings.driver != kDriverHplj2) {
      // The dot-matrix factors are exact: 6.03 inches.
      EXPECT_NEAR((box.x2 - box.x1) / (selection.horizontal_page_factor * 64), 6.03, 0.01) << name;
    }
    // The two lines of text inside, from (120, 140) down.
    const test::InkBox text = test::InkBounds(page, box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1);
    // The search began one dot inside each side, so the square's own lines do not count as text.
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_GE(text.x1, Round(120 * fx)) << name;
    EXPECT_LE(text.x1, Round(120 * fx) + 8) << name << ": only the glyph's side bearing";
    EXPECT_NEAR(text.y1, Round(140 * fy), 3) << name;
    EXPECT_GT(text.y2, Round(150 * fy)) << name << ": the second line";

    EXPECT_EQ(rig.p.printer_selection.horizontal_page_factor, selection.horizontal_page_factor)
        << name;
    EXPECT_EQ(rig.p.printer_selection.vertical_page_factor, selection.vertical_page_factor) << name;
    EXPECT_TRUE(rig.p.plan.records == plan.records) << name << ": the plan is not printed";
    EXPECT_EQ(HeaderScaleCode(rig.p.plan), 1) << name;
  }
}

TEST(Calibration, TheSquareWaitsForAReadyPrinterAndShowsItsFrames) {
  {
    // The "x" answers the message that the printer is not ready, and Esc then leaves the menu.
    PrintRig rig({"C", "1", "x", key::Esc});
    rig.UsePorts({{"ROOMWISE_LPT1", (rig.dir / "no-such-folder" / "lp").string()}});
    ASSERT_TRUE(rig.Run(PrintScaleCalibration));
    EXPECT_TRUE(rig.Saw(" Printer not ready, fix it & press a key "));
    EXPECT_EQ(rig.p.gfx.printer.last_outcome, PageOutcome::None) << "nothing printed";
  }
  {
    // A port that fails: the driver asks inside the frames; giving up returns to the menu.
    PrintRig rig({"C", "1", key::Esc, key::Esc});
    rig.UsePorts({{"ROOMWISE_LPT1", "|false"}});
    SelectPrinterDriver(rig.p);
    ASSERT_TRUE(rig.Run(PrintScaleCalibration));
    // One screen for each wait: the introduction, the menu, the driver's question and the menu
    // again.
    ASSERT_EQ(rig.screens.size(), 4u);
    const test::Cells& asked = rig.screens[2];
    EXPECT_TRUE(test::RowHas(asked, 1, " Printing "));
    EXPECT_TRUE(test::RowHas(asked, 3, " Printing a 6\" Square "));
    EXPECT_TRUE(test::ScreenHas(asked, "try again"));
    EXPECT_EQ(rig.p.gfx.printer.last_outcome, PageOutcome::GivenUp);
    EXPECT_TRUE(test::ScreenHas(rig.screens[3], " Do you want to: ")) << "the menu again";
  }
}

// From the print job: calibration, then the printing-scale menu again, still at the
// plan's own scale.
TEST(Calibration, ThePrintJobShowsThePrintingScaleMenuAgainAfterward) {
  // "3" goes from the printing-scale menu to the calibration, "C" and "1" print the square, "8"
  // returns, and Esc leaves the menu on its second showing.
  PrintRig rig({"Y", "3", "C", "1", "8", key::Esc}, 2);
  ASSERT_TRUE(rig.Run(PrintJob));
  int menus = 0;
  for (const test::Cells& screen : rig.screens) {
    menus += test::ScreenHas(screen, " Printout will be scaled to 1/16\" per Ft.");
  }
  EXPECT_EQ(menus, 2);
  const test::PrintedPage page = rig.Page();
  EXPECT_EQ(page.error, "") << "one page: the square";
  EXPECT_FALSE(page.dots.empty());
  EXPECT_EQ(rig.p.pc.display_mode, DisplayMode::Graphics);
}

// On the print system the square arrives as one landscape PDF page, its sides 288 screen
// pixels at the export's page factors times 1.3397333: about 6 inches. With the print
// system gone, the message of a printer that is not ready has its reason below it.
TEST(Calibration, TheSquareGoesToThePrintSystemAsPdf) {
  if (test::PrivateCups::ServerProgram().empty()) GTEST_SKIP() << "cupsd is not installed";
  test::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  ASSERT_TRUE(cups.AddPrinter("Office"));
  PrintRig rig({"C", "1", "1", "x", key::Esc});
  rig.p.settings.printer.driver = kDriverPrintSystem;
  rig.p.settings.print_destination = "Office";
  rig.p.current_plan_name = "HOUSE";
  SelectPrinterDriver(rig.p);
  // The second square finds the print system gone, once the first has arrived.
  int menus = 0;
  std::optional<test::PrivateCups::Job> job;
  // This callback replaces the rig's own recorder, so it has to store the screens that the checks
  // at the end read.
  rig.backend.on_wait([&](const Pc& pc, size_t) {
    rig.screens.push_back(pc.cells);
    // The count goes up only when the menu is on the screen, so 2 means the menu has come back
    // after the first square.
    if (test::ScreenHas(pc.cells, " Do you want to: ") && ++menus == 2) {
      // The job is fetched before the server stops; the other way round it could be lost.
      job = cups.WaitForJob(1);
      cups.Stop();
    }
  });
  ASSERT_TRUE(rig.Run(PrintScaleCalibration));

  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->title, "HOUSE");
  rig.dir.write("square.pdf", job->pdf);
  const test::PdfInfo info = test::ReadPdfInfo((rig.dir / "square.pdf").string());
  EXPECT_EQ(info.pages, 1);
  EXPECT_GT(info.width, info.height) << "landscape";
  const test::Ink square =
      test::PdfInk((rig.dir / "square.pdf").string(), (rig.dir / "square.png").string(), 300);
  // 288 * 2.34 * 1.3397333 / 150 is 6.019 inches, within the one per cent allowed below.
  const double side = 288 * 2.34 * kSquareFactor / 150;
  EXPECT_NEAR(test::LongestRun(square) / 300.0, side, 0.01);
  EXPECT_NEAR(side, 6.0, 6.0 * 0.01);

  // The last screen is the menu that Esc leaves; the one before it is the message that "x"
  // answers.
  const test::Cells& refused = rig.screens[rig.screens.size() - 2];
  EXPECT_TRUE(test::RowHas(refused, 16, " Printer not ready, fix it & press a key "));
  // The wording comes from the print system, so the test asks only that these cells are not all
  // blank.
  EXPECT_FALSE(test::ScreenText(refused, 7, 19, 20) == std::string(20, ' ')) << "the reason";
  EXPECT_EQ(OpenWindowCount(rig.p.windows), 0);
}

}  // namespace
}  // namespace rw
