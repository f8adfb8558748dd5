// The typed length: every form it reads and what it refuses, and a length in pixels at
// a scale code.
#include "drawing/typed_length.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// A bare first number is feet and a second one inches, so "12.5" is 12.5 * 12 = 150. Metric
// lengths divide by 2.54 cm: 305 / 2.54 = 120.079.
TEST(TypedLength, EachFormInInches) {
  struct Case {
    const char* typed;
    double inches;
  };
  const Case cases[] = {
      {"12'6\"", 150},   {"12' 6\"", 150},   {"12'6", 150},     {"12 6", 150},
      {"12 6\"", 150},   {"12'", 144},       {"12'0\"", 144},   {"1'11.5\"", 23.5},
      {"12.5", 150},     {"12", 144},        {".5", 6},         {"0", 0},
      {"150\"", 150},    {"6.5\"", 6.5},     {"3.81m", 150},    {"381cm", 150},
      {"3810mm", 150},   {"3.05m", 120.079}, {"3.81 M", 150},   {"381CM", 150},
      {"  12.5  ", 150}, {"9999", 119988},   {"0.254mm", 0.01}, {"119999\"", 119999},
  };
  for (const Case& c : cases) {
    // Checked for a value before it is dereferenced.
    const std::optional<double> inches = ParseLength(c.typed);
    ASSERT_TRUE(inches.has_value()) << c.typed;
    EXPECT_NEAR(*inches, c.inches, 1e-3) << c.typed;
  }
}

// Among these, 13 inches after feet and fractional feet followed by inches are refused. The upper
// limit lies below 10000 feet: 119999 inches is read above, 120000 is not.
TEST(TypedLength, WhatItRefuses) {
  for (const char* typed :
       {"",    "   ",     "-3",    "+3",       "3..5",    "1.2.3", ".",        "'6",     "m",
        "\"",  "12'13\"", "12 12", "12.5'6\"", "12.5 6",  "12\"6", "12''",     "12 6 3", "12'6\"x",
        "abc", "3km",     "3 in",  "1e3",      "3m 20cm", "10000", "120000\"", "12,5"}) {
    EXPECT_FALSE(ParseLength(typed).has_value()) << "\"" << typed << "\"";
  }
}

TEST(TypedLength, InPixelsAtAScaleCode) {
  struct Case {
    double inches;
    int scale_code, pixels;
  };
  // The code divides and halves round away from zero: 150 / 4 = 37.5 gives 38, and -37.5 gives
  // -38. Code 0 counts as 1.
  const Case cases[] = {{120, 1, 120}, {120.079, 1, 120}, {150, 2, 75}, {150, 4, 38},
                        {149, 4, 37},  {6, 12, 1},        {5.9, 12, 0}, {0, 3, 0},
                        {120, 0, 120}, {-150, 4, -38}};
  for (const Case& c : cases) {
    EXPECT_EQ(LengthInPixels(c.inches, c.scale_code), c.pixels)
        << c.inches << " in at scale code " << c.scale_code;
  }
}

}  // namespace
}  // namespace rw
