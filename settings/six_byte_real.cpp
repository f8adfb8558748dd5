// Six-byte real conversions.
#include "settings/six_byte_real.h"

#include <cmath>

namespace rw {

namespace {

// Converts between double and the six-byte format by taking apart and rebuilding exponent,
// fraction and sign. The reader puts back the leading one bit that the format leaves out; the
// writer drops it, rounds, and settles the exponent before its range checks.
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
constexpr uint64_t kFractionMask = kHiddenBit - 1;
constexpr uint64_t kSignBit = kHiddenBit;  // the top bit of the 40-bit field

SixByteReal Pack(int exponent, uint64_t field) {
  SixByteReal r{};
  r[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i < 6; ++i) r[i] = static_cast<uint8_t>(field >> (8 * (i - 1)));
  return r;
}

}  // namespace

double FromSixByteReal(const SixByteReal& r) {
  if (r[0] == 0) return 0.0;
  uint64_t field = 0;
  for (int i = 5; i >= 1; --i) field = (field << 8) | r[i];
  const double magnitude = std::ldexp(static_cast<double>(kHiddenBit | (field & kFractionMask)),
                                      r[0] - kBias - kFractionBits);
  return (field & kSignBit) ? -magnitude : magnitude;
}

SixByteReal ToSixByteReal(double value) {
  if (std::isnan(value) || value == 0.0) return SixByteReal{};
  const uint64_t sign = std::signbit(value) ? kSignBit : 0;
  if (std::isinf(value)) return Pack(255, sign | kFractionMask);
  int exp2 = 0;
  const double half_to_one = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
  // 1.f x 2^(exp2 - 1): the fraction rounded to 39 bits may carry into the exponent.
  auto fraction =
      static_cast<uint64_t>(std::nearbyint(std::ldexp(half_to_one * 2.0 - 1.0, kFractionBits)));
  // For 1.0, frexp gives 0.5 with exp2 1, so the exponent is 129 and the fraction 0.
  int exponent = exp2 - 1 + kBias;
  // A value just under 2.0 can round up to 2^39, which is the sign bit's place; it becomes
  // fraction 0 with the next exponent.
  if (fraction == kHiddenBit) {
    fraction = 0;
    ++exponent;
  }
  if (exponent > 255) return Pack(255, sign | kFractionMask);
  if (exponent < 1) return SixByteReal{};
  return Pack(exponent, sign | fraction);
}

}  // namespace rw
