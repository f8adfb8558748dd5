// A length the user types to move the cursor by, read into inches, and the same length
// in the plan's pixels at a scale code.
#pragma once

#include <optional>
#include <string_view>

namespace rw {

// The forms, in either case and with spaces around: feet and inches (12'6", 12' 6",
// 12'6, 12 6, 12 6", 12'), feet alone (12, 12.5, .5), inches (150", 6.5"), metres
// (3.81m), centimetres (381cm) and millimetres (3810mm). Refused, empty: no number, a
// sign, a second decimal point, an exponent, feet with a fraction before inches, inches
// of 12 or more after feet, any other unit or text after the length, and lengths of
// 10,000 feet or more, which no plan holds at any scale.
std::optional<double> ParseLength(std::string_view text);

// Inches in pixels at a scale code, where one pixel is scale-code inches: rounded to the
// nearest, halves away from zero.
int LengthInPixels(double inches, int scale_code);

}  // namespace rw
