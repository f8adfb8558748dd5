// The print job, the printing-scale menu and the print of the plan. The page is drawn
// through a transform of its own (the selection's page factors times the print scales
// and, on a scaled printout, its factor), so the selection stays as it was chosen; the
// scaled-printout flag lasts for one print.
#include "printing/print_job.h"

#include "drawing/printout.h"
#include "platform/console/keys.h"
#include "platform/graphics/kept_page.h"
#include "platform/print_system/print_system.h"
#include "platform/printer/printer_kit.h"
#include "printing/calibration.h"
#include "printing/printer_setup.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "settings/printer_models.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

// Text colours of the print frames.
constexpr int kRed = 4, kBlue = 1, kBlack = 0, kLightGrey = 7;

struct TroubleLines {
  const char* lines[3];
};
// By status, 1 to 4.
constexpr TroubleLines kTrouble[] = {
    {{" Your printer is out of paper.", " Fix it & press Enter.", "Esc to Quit"}},
    {{" Your printer is offline.", "Push the button, and press Enter.", "Esc to Quit"}},
    {{"Mysterious printer error.", "Check it out and press Enter.", "Esc to Quit"}},
    {{" Your printer is off or busy.", "Push the button, and press Enter.", "Esc to Quit"}},
};

// A job without a name of its own is named after the program.
constexpr const char* kUnnamedJob = "Roomwise";

// Shows what is wrong over the drawing until Enter (true: try again) or Esc (false).
bool TryAgain(Program& p, int status, std::string_view reason) {
  GraphicsDevice& g = p.gfx;
  SetTextStyle(g, kTriplexFont, kHorizDir, 3);
  SetTextJustify(g, kCentreText, kTopText);
  ShowPrinterTrouble(g, status, reason);
  uint8_t key = 0;
  KeyPrompt(p.con, key, Keys({ch::Enter, ch::Esc}));
  ClearAndRedraw(p);
  return key == ch::Enter;
}

// Checks the printer until it is ready (true) or the user gives up with Esc (false),
// showing what is wrong over the drawing each time.
bool PrinterReady(Program& p) {
  for (;;) {
    std::string reason;
    const int status = PrinterStatusCheck(p, &reason);
    if (status == 0) return true;
    if (!TryAgain(p, status, reason)) return false;
  }
}

// Asked only in a build with the print system: the others do not offer its model.
[[maybe_unused]] bool OnPrintSystem(const Program& p) {
  return PrinterModelOf(ValidPrinterSettings(p.settings.printer).driver).UsesPrintSystem();
}

// Keeps or changes the printer selection; false when the user abandoned the job on the
// last setup screen.
bool ChoosePrinter(Program& p) {
  uint8_t key = 0;
  MessageBox(p.windows, key, " Use The Current Printer Selection?   <Y> or N",
             Keys({ch::Enter, 'N', 'Y'}), 10, 5);
  if (key != 'N') {
    SelectPrinterDriver(p);
    return true;
  }
  CloseAllWindows(p.windows);
  if (!PrinterSetup(p)) return false;
  SettingsSummary(p);
  if (DosVersionTest(p.dos)) {
    MessageBox(p.windows, key, " Make the New Settings the Default Settings? <Y> or N",
               Keys({ch::Enter, 'N', 'Y'}), 10, 5);
    // A failed save's message would vanish with the windows at once; it waits for a key.
    if (key != 'N' && !WritePrinterSettings(p.settings, p.dos, p.con)) {
      KeyPrompt(p.con, key, AnyKey());
    }
  }
  return true;
}

void PrintingScaleHelp(Program& p, bool calibration_offered) {
  TextConsole& con = p.con;
  const std::string n = ScaledInchesPerFoot(p);
  if (calibration_offered) {
    OpenWindow(p.windows, 2, 1, 78, 9, kRed, kLightGrey, " Printer Scale selection.... Hit Esc ");
  } else {
    OpenWindow(p.windows, 2, 1, 78, 7, kRed, kLightGrey, " Printer Scale selection.... HitEsc ");
  }
  WriteLn(con, " Item 1. prints the Plan the same size as the screen");
  WriteLn(con, "");
  const std::string item2 = " Item 2. prints the Plan at a scale of 1/" + n + "\" per ft.";
  if (calibration_offered) {
    WriteLn(con, item2);
    WriteLn(con, "");
    WriteLn(con, "          Only if your scaled printouts are Not accurate, Or, if");
    Write(con, "          squares don't measure square, will you need this Item.");
  } else {
    Write(con, item2);
  }
  uint8_t key = 0;
  KeyPrompt(con, key, AnyKey());
  CloseAllWindows(p.windows);
}

}  // namespace

int PrinterStatusCheck(const Program& p, std::string* reason) {
  if constexpr (kPrintSystemBuilt) {
    if (OnPrintSystem(p)) {
      const std::optional<std::string> trouble = DestinationTrouble(p.settings.print_destination);
      if (!trouble) return 0;
      if (reason != nullptr) *reason = *trouble;
      return 4;
    }
  }
  const PrinterSettings s = ValidPrinterSettings(p.settings.printer);
  return PrinterStatusOf(PrinterStatusByte(p.gfx.printer, static_cast<PrinterPort>(s.port - 1)));
}

void ShowPrinterTrouble(GraphicsDevice& g, int status, std::string_view reason) {
  if (status < 1 || status > 4) return;
  const int cx = GetMaxX(g) / 2;
  const int line_height = TextHeight(g, "M");
  for (int k = 0; k < 3; ++k) {
    OutTextXY(g, cx, GetMaxY(g) / 2 + k * line_height, kTrouble[status - 1].lines[k]);
  }
  std::string line(reason);
  while (!line.empty() && TextWidth(g, line) > GetMaxX(g)) line.pop_back();
  if (!line.empty()) OutTextXY(g, cx, GetMaxY(g) / 2 + 3 * line_height, line);
}

PageFactors SelectedPageFactors(const Program& p) {
  return {p.printer_selection.horizontal_page_factor, p.printer_selection.vertical_page_factor};
}

void OpenPrintFrames(Program& p, std::string_view inner_title) {
  OpenWindow(p.windows, 1, 1, 79, 24, kRed, kBlue, " Printing ");
  OpenWindow(p.windows, 3, 3, 77, 21, kRed, kBlack, inner_title);
}

std::optional<std::string> PrintOnePage(Program& p, std::string_view inner_title,
                                        const std::function<void(GraphicsDevice&)>& draw) {
  OpenPrintFrames(p, inner_title);
  std::optional<std::string> refused;
  bool sent = false;
  if constexpr (kPrintSystemBuilt) {
    if (OnPrintSystem(p)) {
      const std::string pdf = KeptPagePdf(DrawKeptPage(kPrintSystemDpi, draw));
      const std::string& plan = p.current_plan_name;
      refused = pdf.empty() ? "The page could not be made into a PDF file."
                            : SendPdfJob(p.settings.print_destination,
                                         plan.empty() ? kUnnamedJob : plan, pdf);
      sent = true;
    }
  }
  if (!sent) {
    ResetDriverConfig(p.gfx.printer);
    AppendStatusPosition(p.gfx.printer, 18, 10);
    int driver = p.printer_selection.driver_number, mode = p.printer_selection.mode_number;
    InitGraph(p.gfx, driver, mode, "");
    draw(p.gfx);
    CloseGraph(p.gfx);
  }
  CloseAllWindows(p.windows);
  return refused;
}

std::string ScaledInchesPerFoot(const Program& p) {
  return ScaledInchesPerFoot(HeaderScaleCode(p.plan));
}

int PrintingScaleMenu(Program& p) {
  TextConsole& con = p.con;
  // A printout that goes to a file has no printer to calibrate for.
  const bool calibration_offered = DosVersionTest(p.dos) && !p.print.to_file;
  for (;;) {
    TextBackground(con, kBlack);
    ClrScr(con);
    OpenWindow(p.windows, 5, 23, 19, 25, kBlue, kLightGrey, "");
    Write(con, " F-1 = Help");
    MenuItems items{};
    items[1] = " Actual Screen Size ";
    items[2] = " Printout will be scaled to 1/" + ScaledInchesPerFoot(p) + "\" per Ft.";
    items[3] = " Adjust the Printing Scale to fit YOUR Printer.";
    const int choice =
        NumberedMenu(p.windows, "Printing Scale:", items, calibration_offered ? 3 : 2, 14);
    switch (choice) {
      case 2:
        p.print.scaled_printout = true;
        CloseAllWindows(p.windows);
        return choice;
      case 3:
        p.print.scaled_printout = false;
        CloseAllWindows(p.windows);
        PrintScaleCalibration(p);
        break;
      case kMenuChoiceHelp:
        PrintingScaleHelp(p, calibration_offered);
        break;
      default:  // item 1 or Esc
        p.print.scaled_printout = false;
        CloseAllWindows(p.windows);
        return choice;
    }
  }
}

std::optional<std::string> PrintThePlan(Program& p) {
  PageFactors factors = SelectedPageFactors(p);
  if (p.print.scaled_printout) factors = ScaledPrintoutFactors(factors);
  const PrintTransform t = PrintoutTransform(factors, p.settings.horizontal_print_scale,
                                             p.settings.vertical_print_scale);
  return PrintOnePage(
      p, "", [&](GraphicsDevice& g) { DrawPrintout(g, p.plan, t, p.print.scaled_printout); });
}

void PrintJob(Program& p) {
  // Closing the window backs out of whatever the job is asking, like Esc.
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  if (p.print.to_file) {
    OnTextScreen(p, [&] {
      if (PrintingScaleMenu(p) != kMenuChoiceEsc) p.print.to_file(p);
      p.print.scaled_printout = false;
      CloseAllWindows(p.windows);
    });
    RedrawPlan(p);
    return;
  }
  // A page the print system refused is asked about as a printer that is off; Enter
  // starts the job again.
  for (;;) {
    if (!PrinterReady(p)) return;
    std::optional<std::string> refused;
    OnTextScreen(p, [&] {
      OpenPrintFrames(p, "");
      SettingsSummary(p);
      if (ChoosePrinter(p)) {
        CloseAllWindows(p.windows);
        if (PrintingScaleMenu(p) != kMenuChoiceEsc) refused = PrintThePlan(p);
        p.print.scaled_printout = false;
      }
      CloseAllWindows(p.windows);
    });
    RedrawPlan(p);
    if (!refused || !TryAgain(p, 4, *refused)) return;
  }
}

}  // namespace rw
