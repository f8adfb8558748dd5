// Print-scale calibration: the introduction, the calibration menu with its help, the
// increase and decrease screens and the calibration square.
#include "printing/calibration.h"

#include <array>
#include <string>

#include "platform/console/keys.h"
#include "platform/printer/printer_kit.h"
#include "printing/print_job.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr int kRed = 4, kBlue = 1, kBlack = 0, kLightGrey = 7;

// 0.17 times the fraction of an inch each item names: a step moves a 6-inch side by
// about that fraction.
constexpr std::array<double, 6> kScaleSteps = {0.0026562, 0.0053125, 0.010625,
                                               0.0159375, 0.02125,   0.0425};

// The introduction window spans rows 2 to 22, which leaves 19 rows inside its frame, and these 19
// lines fill them all. A line added here needs a taller window or another line removed.
constexpr const char* kIntroductionLines[] = {
    " Most printers will print your Plans at the chosen scales with",
    " acceptable accuracy.",
    "",
    " Only if you find that your Printouts are Not Accurate at the 1/8\"",
    " per ft. scale, or if the width of a square does not equal the height,",
    " should you use this process.",
    "",
    " If you continue this process, you will print a 6\" square.",
    " You will have to measure that square with a ruler.",
    " If one or both sides of the square are too long or too short",
    " by more than 1/64\", then you can adjust the vertical and/or",
    " horizontal scaling factors.",
    "",
    " It may take a few printouts, as this is a trial & error Process.",
    "",
    " The Video output will not be affected by this process.",
    "",
    "",
    " Press  Esc  to Abort this process...........< C > to Continue",
};

constexpr const char* kHelpLines[] = {
    "",
    " First, select Item 1 to print a Square to measure.",
    "",
    " Next, Measure the printed square. If both The Horizontal and Vertical",
    " sides are within 1/64\" of 6 inches, there is no need to continue.",
    "",
    " If one or both sides are more than 1/64\" too long or too short, then",
    " select the appropriate Menu Item to lengthen or shorten the desired side.",
    "",
    " At the next menu, select the fraction of an inch closest to the amount",
    " needed to bring the dimension to six inches.",
    "",
    " Then, Re-select Item 1 to print another Square with the new settings.",
    " Measure the new Square. Repeat the process as necessary until both",
    " sides are within 1/64\" of six inches.",
    "",
    " \"Revert to STANDARD settings\" will permanently Set the \"Factory Settings\"",
    " \"Exit and SAVE Changes\"  Permanently sets your new scales.",
    " \"Exit WITHOUT saving Changes\" leaves you where you were before you came.",
};

// Slot 0 is never a choice: menu items count from 1, so an entry's index here is the case number
// in CalibrationMenu. Moving an entry means moving its case too.
const MenuItems kCalibrationItems{"",
                                  "Print a 6\" Sample Square to Measure.   ",
                                  "Make the Horizontal Dimension Larger?  ",
                                  "Make the Horizontal Dimension Smaller? ",
                                  "Make the Vertical Dimension Larger?    ",
                                  "Make the Vertical Dimension Smaller?   ",
                                  "Revert to STANDARD Scale Settings?     ",
                                  "Exit and SAVE Changes                  ",
                                  "Exit WITHOUT Changes                   ",
                                  ""};

// Items 1 to 6 stand in the order of kScaleSteps, because the chosen number is the index of the
// step plus one. Item 7 has no step and leaves the scale alone. The decrease list has to keep the
// same order, as ChangeScreen treats both alike.
const MenuItems kIncreaseItems{"",
                               " Increase by 1/64\"   ",
                               " Increase by 1/32\"   ",
                               " Increase by 1/16\"   ",
                               " Increase by 3/32\"   ",
                               " Increase by 1/8\"    ",
                               " Increase by 1/4\"    ",
                               " Exit without Changes",
                               "",
                               ""};

const MenuItems kDecreaseItems{"",
                               " Decrease by 1/64\"   ",
                               " Decrease by 1/32\"   ",
                               " Decrease by 1/16\"   ",
                               " Decrease by 3/32\"   ",
                               " Decrease by 1/8\"    ",
                               " Decrease by 1/4\"    ",
                               " Exit without Chamges",
                               "",
                               ""};

// The pair of scales as they stood when the calibration began, held so that leaving without
// changes can put both back.
struct PrintScales {
  double horizontal, vertical;
};

// Returns a reference into the settings, so assigning to the result changes the scale in force at
// once and the next sample square already shows it.
double& SideScale(Program& p, ScaleSide side) {
  return side == ScaleSide::Horizontal ? p.settings.horizontal_print_scale
                                       : p.settings.vertical_print_scale;
}

// Writes both scales into the program file. The windows close first: the menu leaves
// only its one-line hint window, too small for the failure message, which then stays on
// the screen until a key is pressed.
void SavePrintScales(Program& p) {
  CloseAllWindows(p.windows);
  if (!WritePrintScales(p.settings, p.dos, p.con)) {
    uint8_t key = 0;
    KeyPrompt(p.con, key, AnyKey());
  }
}

// Closes just the window it opened; the calibration menu has cleared its own before calling and
// draws itself again on its next pass.
void CalibrationHelp(Program& p) {
  OpenWindow(p.windows, 2, 2, 78, 23, kBlack, kLightGrey,
             " Help for altering Print Scaling......Press Esc ");
  for (const char* line : kHelpLines) WriteLn(p.con, line);
  uint8_t key = 0;
  KeyPrompt(p.con, key, AnyKey());
  CloseWindow(p.windows);
}

// The message of a printer that is not ready, with the print system's reason on a line
// of its own below it.
void NotReadyBox(Program& p, std::string_view reason) {
  // The cut to 70 characters bounds the window: with the leading space the line has at most 71,
  // which puts the right edge at 5 + 71 + 2 = column 78. A reason of 20 characters gives a line of
  // 21 and an edge at column 28.
  const std::string line = " " + std::string(reason.substr(0, 70));
  if (!reason.empty()) {
    // Opened before the message box, on rows 18 to 20, so that the reason is already on the screen
    // while the box at row 15 waits for its key.
    OpenWindow(p.windows, 5, 18, 5 + static_cast<int>(line.size()) + 2, 20, kRed, kLightGrey, "");
    Write(p.con, line);
  }
  uint8_t key = 0;
  MessageBox(p.windows, key, " Printer not ready, fix it & press a key ", KeyRange(1, 128), 5, 15);
  if (!reason.empty()) CloseWindow(p.windows);
}

// Item 1: the square, or the message when the printer is not ready or refused it.
void PrintSampleSquare(Program& p) {
  // Filled only when the chosen model uses the print system. For a printer on a port it stays
  // empty, and NotReadyBox then shows its message alone.
  std::string reason;
  if (PrinterStatusCheck(p, &reason) != 0) {
    NotReadyBox(p, reason);
    return;
  }
  if (const std::optional<std::string> refused = PrintCalibrationSquare(p)) {
    NotReadyBox(p, *refused);
  }
}

// Steps chosen here go straight into the settings, so items 1 to 5 can be repeated as print,
// measure and adjust without saving. Only items 6 and 7 write the program file, and items 6 to 8
// and Esc end the loop. The backup holds the scales at entry, not those in the file, so unsaved
// changes from an earlier visit survive item 8.
void CalibrationMenu(Program& p, PrintScales backup) {
  for (;;) {
    CloseAllWindows(p.windows);
    OpenWindow(p.windows, 5, 23, 19, 25, kBlue, kLightGrey, "");
    Write(p.con, " F-1 = Help");
    const int choice = NumberedMenu(p.windows, " Do you want to: ", kCalibrationItems, 8, 12);
    switch (choice) {
      case 1:
        PrintSampleSquare(p);
        break;
      case 2:
        IncreaseScreen(p, ScaleSide::Horizontal);
        break;
      case 3:
        DecreaseScreen(p, ScaleSide::Horizontal);
        break;
      case 4:
        IncreaseScreen(p, ScaleSide::Vertical);
        break;
      case 5:
        DecreaseScreen(p, ScaleSide::Vertical);
        break;
      case 6:
        // The scales multiply the page factors, so 1.0 leaves those factors as the printer model
        // gives them. This choice is saved at once and does not come back to the menu.
        p.settings.horizontal_print_scale = p.settings.vertical_print_scale = 1.0;
        SavePrintScales(p);
        CloseAllWindows(p.windows);
        return;
      case 7:
        SavePrintScales(p);
        CloseAllWindows(p.windows);
        return;
      case 8:
        p.settings.horizontal_print_scale = backup.horizontal;
        p.settings.vertical_print_scale = backup.vertical;
        CloseAllWindows(p.windows);
        return;
      case kMenuChoiceHelp:
        CloseAllWindows(p.windows);
        CalibrationHelp(p);
        break;
      default:  // Esc: the scales as they are now last for the run, unsaved
        CloseAllWindows(p.windows);
        return;
    }
  }
}

// The increase or decrease screen: one step applied, or none.
void ChangeScreen(Program& p, ScaleSide side, bool increase) {
  const std::string label = side == ScaleSide::Horizontal ? "HORIZONTAL: " : "VERTICAL: ";
  const std::string title = (increase ? " Increase the " : " DECREASE the ") + label;
  for (;;) {
    CloseAllWindows(p.windows);
    const int choice =
        NumberedMenu(p.windows, title, increase ? kIncreaseItems : kDecreaseItems, 7, 14);
    if (choice == kMenuChoiceHelp) {
      uint8_t key = 0;
      MessageBox(p.windows, key, " Select a fraction Closest to what's needed...Esc Quits",
                 KeyRange(1, 128), 10, 10);
      continue;
    }
    if (choice >= 1 && choice <= 6) {
      double& scale = SideScale(p, side);
      // With a scale of 1.0, increasing by item 3 gives 1.010625; a side of 6 inches grows by
      // about 0.064 inch, close to the 1/16 the item names.
      scale = increase ? IncreasedScale(scale, choice) : DecreasedScale(scale, choice);
    }
    return;
  }
}

}  // namespace

double ScaleStep(int item) {
  // The range test guards the array index as well as giving 0 for other items: item 4 reads index
  // 3, 0.0159375, while item 0 or 7 never reaches the array.
  return item >= 1 && item <= 6 ? kScaleSteps[static_cast<size_t>(item - 1)] : 0.0;
}

double IncreasedScale(double scale, int item) { return scale + ScaleStep(item); }

double DecreasedScale(double scale, int item) {
  // A scale of 0.02 less item 6 would be -0.0225, so kLowestPrintScale is returned instead. As a
  // factor of the page, zero would flatten the drawing and a negative value would turn it over.
  const double decreased = scale - ScaleStep(item);
  return decreased <= 0 ? kLowestPrintScale : decreased;
}

void PrintScaleCalibration(Program& p) {
  // Has to be taken before the menu runs, because the menu's screens change the settings in place.
  const PrintScales backup{p.settings.horizontal_print_scale, p.settings.vertical_print_scale};
  TextConsole& con = p.con;
  OpenWindow(p.windows, 4, 2, 76, 22, kBlack, kLightGrey, " Change Printing Scale? ");
  WriteLines(con, kIntroductionLines);
  uint8_t key = 0;
  KeyPrompt(con, key, Keys({ch::Enter, ch::Esc, 'C'}));
  CloseAllWindows(p.windows);
  // KeyPrompt accepts just the three keys, so anything but Esc means going on.
  if (key != ch::Esc) CalibrationMenu(p, backup);
}

std::optional<std::string> PrintCalibrationSquare(Program& p) {
  // The square's factor goes with the print scales: each page factor times (1.3397333
  // times its print scale).
  const PrintTransform t =
      PrintoutTransform(SelectedPageFactors(p), kSquareFactor * p.settings.horizontal_print_scale,
                        kSquareFactor * p.settings.vertical_print_scale);
  ClrScr(p.con);
  // The drawing goes to whatever device PrintOnePage passes in, a kept page for the print system
  // or the kit's printer page, so it must use g and not p.gfx.
  return PrintOnePage(p, " Printing a 6\" Square ", [&](GraphicsDevice& g) {
    // Both sides are 298 - 10 = 288 units, each mapped with its own factor. A horizontal scale of
    // 1.010625 therefore widens the square and leaves its height, which is how the user can
    // correct one side at a time.
    Rectangle(g, PageX(t, 10), PageY(t, 10), PageX(t, 298), PageY(t, 298));
    SetTextStyle(g, kSmallFont, kHorizDir, 4);
    // TextHeight measures the style in force, so this has to follow SetTextStyle.
    SizeTextHeight(g, PageY(t, TextHeight(g, "M")));
    OutTextXY(g, PageX(t, 120), PageY(t, 140), "Measure this");
    OutTextXY(g, PageX(t, 120), PageY(t, 150), "6 inch Square");
  });
}

void IncreaseScreen(Program& p, ScaleSide side) { ChangeScreen(p, side, true); }

void DecreaseScreen(Program& p, ScaleSide side) { ChangeScreen(p, side, false); }

}  // namespace rw
