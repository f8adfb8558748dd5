// Print-scale calibration: a test square that should measure 6 inches, and the screens
// that lengthen or shorten its sides by fractions of an inch. The result is the pair of
// print scales every later print multiplies into the page factors; saving them into the
// program file is the user's choice on the calibration menu.
#pragma once

#include <optional>
#include <string>

#include "core/program.h"

namespace rw {

enum class ScaleSide { Horizontal, Vertical };

// The factor the page factors take for the calibration square: 288 screen pixels print
// about 6 inches.
inline constexpr double kSquareFactor = 1.3397333;
// What a decrease that reaches zero or below leaves.
inline constexpr double kLowestPrintScale = 0.1;

// The scale step of an increase or decrease screen's item 1 to 6 (1/64 to 1/4 inch);
// 0 for any other item.
double ScaleStep(int item);
// A print scale after an increase or a decrease by an item's step.
double IncreasedScale(double scale, int item);
double DecreasedScale(double scale, int item);

// The introduction screen, then the calibration menu until the user ends it. Called
// with the text screen up and the printer selection made.
void PrintScaleCalibration(Program& p);
// Prints the square with the current print scales; the printer selection is only read.
// The print system's reason when it refused the page.
std::optional<std::string> PrintCalibrationSquare(Program& p);
// The increase or decrease screen for one side: changes that side's print scale by the
// chosen step, or nothing on Esc and item 7.
void IncreaseScreen(Program& p, ScaleSide side);
void DecreaseScreen(Program& p, ScaleSide side);

}  // namespace rw
