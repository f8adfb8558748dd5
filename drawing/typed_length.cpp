// The typed length, read by a small scanner: a number, then what follows it decides
// the unit.
#include "drawing/typed_length.h"

#include <cctype>
#include <cmath>

#include "plan/plan_store.h"

namespace rw {

namespace {

constexpr double kInchesPerFoot = 12;
// An inch is 0.0254 metres, so a metre is about 39.37 inches.
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kLongestInches = 10000 * kInchesPerFoot;

struct Number {
  double value = 0;
  // Turned false by a decimal point even when no digit follows it, so "12." does not count as
  // whole.
  bool whole = true;
};

struct Scanner {
  std::string_view s;
  size_t i = 0;

  bool AtEnd() const { return i == s.size(); }
  // Skips spaces; true when there were any.
  bool SkipSpaces() {
    const size_t from = i;
    while (i < s.size() && s[i] == ' ') ++i;
    return i > from;
  }
  // Compares without regard to case by lowering the text alone, so word must be given in lower
  // case. A failed match leaves i where it was, and the caller can try another unit.
  bool Eat(std::string_view word) {
    if (s.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(s[i + k])) != word[k]) return false;
    }
    i += word.size();
    return true;
  }
  bool AtDigit() const { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); }
  // Digits with at most one decimal point among or before them; at least one digit.
  std::optional<Number> ReadNumber() {
    Number n;
    double scale = 1;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '.' && !point) {
        point = true;
        n.whole = false;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
        if (point) {
          // Each digit after the point weighs a tenth of the one before: 12.5 is 12, then 5 * 0.1.
          // A second point ends the number and is left for the caller, which refuses it as unknown
          // text.
          scale /= 10;
          n.value += (c - '0') * scale;
        } else {
          n.value = n.value * 10 + (c - '0');
        }
      } else {
        break;
      }
    }
    if (!digits) return std::nullopt;
    return n;
  }
};

// What follows whole feet: nothing, or inches under 12 with or without their mark.
std::optional<double> FeetAndInches(Scanner& sc, const Number& feet) {
  sc.SkipSpaces();
  // Checked before the fraction is refused, so 12.5' passes as 150 inches while 12.5'6 does not.
  if (sc.AtEnd()) return feet.value * kInchesPerFoot;
  const std::optional<Number> inches = sc.ReadNumber();
  if (!feet.whole || !inches || inches->value >= kInchesPerFoot) return std::nullopt;
  sc.Eat("\"");
  sc.SkipSpaces();
  if (!sc.AtEnd()) return std::nullopt;
  return feet.value * kInchesPerFoot + inches->value;
}

std::optional<double> Inches(Scanner& sc) {
  sc.SkipSpaces();
  const std::optional<Number> first = sc.ReadNumber();
  if (!first) return std::nullopt;
  const bool spaced = sc.SkipSpaces();
  if (sc.Eat("'")) return FeetAndInches(sc, *first);
  // Only a space followed by a digit makes the first number feet without a mark: 12 6 gives 12 *
  // 12 + 6 = 150 inches.
  if (spaced && sc.AtDigit()) return FeetAndInches(sc, *first);
  // A number with no unit is feet; the marks and units below replace this value.
  double inches = first->value * kInchesPerFoot;
  if (sc.Eat("\"")) {
    inches = first->value;
  } else if (sc.Eat("mm")) {
    inches = first->value * kInchesPerMetre / 1000;
  } else if (sc.Eat("cm")) {
    inches = first->value * kInchesPerMetre / 100;
  } else if (sc.Eat("m")) {
    inches = first->value * kInchesPerMetre;
  }
  sc.SkipSpaces();
  if (!sc.AtEnd()) return std::nullopt;
  return inches;
}

}  // namespace

std::optional<double> ParseLength(std::string_view text) {
  Scanner sc{text};
  const std::optional<double> inches = Inches(sc);
  // No lower limit is needed, since the scanner accepts no sign and the result cannot be negative.
  if (!inches || *inches >= kLongestInches) return std::nullopt;
  return inches;
}

int LengthInPixels(double inches, int scale_code) {
  // With a divisor of 4, 150 inches are 37.5 pixels and become 38.
  return static_cast<int>(std::lround(inches / SaneScaleCode(scale_code)));
}

}  // namespace rw
