// The print job: Alt-P's way from the drawing screen to a printed page and back. It
// checks the printer, lets the user keep or change the printer selection, asks for the
// printing scale (or the calibration of the print scales), redraws the plan onto a
// printer page and returns to a freshly started drawing screen with the plan drawn.
// The page itself is the printer kit's: encoding, sending, progress and its questions;
// or, for the print system, a kept page sent as PDF, whose refusal is told over the
// drawing as a printer that is off or busy, with the print system's reason.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"
#include "drawing/printout.h"

namespace rw {

// Called from the editor with the drawing screen up; returns with it up and the plan
// drawn, whatever was chosen or went wrong on the way. Where printouts go to a file
// (p.print.to_file), only the printing-scale menu comes before it.
void PrintJob(Program& p);

// The printer status: 0 ready, 1 out of paper, 2 offline, 3 printer error, 4 off or
// busy. Asks the port the printer settings name, where the page will go; for the print
// system, the destination, and then puts its reason for 4 in reason.
int PrinterStatusCheck(const Program& p, std::string* reason = nullptr);
// The three centred lines over the drawing that say what is wrong for a status of 1 to
// 4, in the current colour and text style, and a reason on the line below them, cut to
// the screen's width.
void ShowPrinterTrouble(GraphicsDevice& g, int status, std::string_view reason = "");

// The page factors of the printer selection, before the print scales.
PageFactors SelectedPageFactors(const Program& p);
// The " Printing " frame over the whole screen with a black one inside it.
void OpenPrintFrames(Program& p, std::string_view inner_title);
// Draws a page of the current printer selection and prints it, inside the print frames
// (the inner one titled): a page of the kit, its progress display at column 18, row 10;
// or, for the print system, a kept page sent to the destination as PDF, named after the
// plan. The print system's reason when it refused the page.
std::optional<std::string> PrintOnePage(Program& p, std::string_view inner_title,
                                        const std::function<void(GraphicsDevice&)>& draw);
// 8 times the plan's scale code, as the menu, its help and the caption name it.
std::string ScaledInchesPerFoot(const Program& p);

// The printing-scale menu: sets the scaled-printout flag. Returns the menu choice: 1, 2
// or Esc (item 3 runs the calibration and shows the menu again).
int PrintingScaleMenu(Program& p);
// Prints one page: the plan through the printer redraw, with the page factors times the
// print scales and, on a scaled printout, times 0.6698666 with the scale caption below.
// The print system's reason when it refused the page.
std::optional<std::string> PrintThePlan(Program& p);

}  // namespace rw
