// The six-byte real: the known encodings both ways, zero by its exponent alone, round
// trips within the format's precision, and values the format cannot hold.
#include "settings/six_byte_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace rw {
namespace {

std::string Hex(const SixByteReal& r) {
  std::string s;
  for (uint8_t b : r) {
    char part[4];
    std::snprintf(part, sizeof part, "%02X ", b);
    s += part;
  }
  return s;
}

TEST(SixByteReal, KnownEncodingsBothWays) {
  struct Case {
    double value;
    SixByteReal bytes;
  };
  const Case cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {100.0, {0x87, 0, 0, 0, 0, 0x48}}, {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hex(ToSixByteReal(c.value)), Hex(c.bytes)) << "value=" << c.value;
    // 0.1 has no exact binary form: it reads back as the nearest 39-bit fraction.
    EXPECT_NEAR(FromSixByteReal(c.bytes), c.value, std::ldexp(std::fabs(c.value), -40))
        << "bytes=" << Hex(c.bytes);
  }
  EXPECT_EQ(FromSixByteReal({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(FromSixByteReal({0x87, 0, 0, 0, 0, 0x48}), 100.0);
  EXPECT_EQ(FromSixByteReal({0x81, 0, 0, 0, 0, 0x80}), -1.0);
}

TEST(SixByteReal, ExponentZeroIsZeroWhateverTheOtherBytes) {
  for (const SixByteReal& r : {SixByteReal{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                               SixByteReal{0, 0, 0, 0, 0, 0x80}, SixByteReal{0, 1, 2, 3, 4, 5}}) {
    EXPECT_EQ(FromSixByteReal(r), 0.0) << Hex(r);
  }
}

// Every six-byte real is a double, so bytes come back exactly; a double comes back
// within half a unit of the 39-bit fraction.
TEST(SixByteReal, RoundTrips) {
  uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<uint8_t>(seed >> 56);
  };
  for (int i = 0; i < 2000; ++i) {
    SixByteReal r{};
    for (uint8_t& b : r) b = next();
    if (r[0] == 0) r[0] = 1;
    EXPECT_EQ(Hex(ToSixByteReal(FromSixByteReal(r))), Hex(r));
  }
  for (double v : {0.02, 0.0425, 0.17, 0.6698666, 1.3397333, 1.0 / 3.0, 2.34, 6.0, 12345.678,
                   -98.765, 1e-30, 3e-39, 1e30, 1.6e38}) {
    const double back = FromSixByteReal(ToSixByteReal(v));
    EXPECT_LE(std::fabs(back - v), std::ldexp(std::fabs(v), -40)) << "value=" << v;
  }
}

TEST(SixByteReal, ValuesBeyondTheFormat) {
  const SixByteReal largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  struct Case {
    const char* name;
    double value;
    SixByteReal bytes;
  };
  const Case cases[] = {
      {"too large", 1e39, largest},
      {"infinite", std::numeric_limits<double>::infinity(), largest},
      {"too large, negative", -1e39, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"too small", 1e-40, {}},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), {}},
      {"rounds up into the next power of two", std::nextafter(2.0, 0.0), {0x82, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(ToSixByteReal(c.value)), Hex(c.bytes)) << c.name;
}

}  // namespace
}  // namespace rw
