// The six-byte real, the format of every real stored in the program file: a biased
// exponent byte (0 means zero) and a 40-bit little-endian field of sign and 39-bit
// fraction. The program computes in double precision and converts at the edges.
#pragma once

#include <array>
#include <cstdint>

namespace rw {

using SixByteReal = std::array<uint8_t, 6>;

// Exact: every six-byte real is a double.
double FromSixByteReal(const SixByteReal& r);
// Rounds the fraction to the nearest 39 bits (ties to even). Magnitudes beyond the
// format saturate at its largest value; those below its smallest, and NaN, give zero.
SixByteReal ToSixByteReal(double value);

}  // namespace rw
