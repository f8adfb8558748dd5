// The PNG writer: a file that a PNG reader accepts (chunks, checksums, the zlib
// stream) and that holds exactly the raster and the colours the screen shows.
#include "platform/graphics/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rw {
namespace {

// Reads four bytes, most significant first, the order PNG uses for its integers. Nothing checks
// the range, so the caller must know that at + 3 is inside d. Each byte is widened before the
// shift because a byte of 0x80 or more would not fit a signed int after << 24.
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

uint32_t ReferenceCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// ok turns true only after every check has passed; until then error names the first one that
// failed.
struct Decoded {
  uint32_t width = 0, height = 0;
  uint8_t depth = 0, colour_type = 0;
  std::vector<uint8_t> palette;
  std::vector<uint8_t> raw;  // inflated scanlines
  bool ok = false;
  std::string error;
};

// Reads the chunks, checking each CRC, and inflates the IDAT stream.
Decoded Decode(const std::vector<uint8_t>& png) {
  Decoded d;
  const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) {
    d.error = "signature";
    return d;
  }
  std::vector<uint8_t> idat;
  std::vector<std::string> order;
  size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
  while (at + 12 <= png.size()) {
    const uint32_t len = Be32(png, at);
    if (at + 12 + len > png.size()) {
      d.error = "truncated chunk";
      return d;
    }
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const uint8_t* data = png.data() + at + 8;
    // The CRC covers the type and the data but not the length field, hence len + 4 bytes from at +
    // 4.
    if (ReferenceCrc(png.data() + at + 4, len + 4) != Be32(png, at + 8 + len)) {
      d.error = "crc of " + type;
      return d;
    }
    order.push_back(type);
    if (type == "IHDR") {
      d.width = Be32(png, at + 8);
      d.height = Be32(png, at + 12);
      d.depth = data[8];
      d.colour_type = data[9];
    } else if (type == "PLTE") {
      d.palette.assign(data, data + len);
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + len);
    }
    at += 12 + len;
  }
  // The exact list admits a single IDAT, and a tail too short to be a chunk leaves at below the
  // file's size.
  if (order != std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"} || at != png.size()) {
    d.error = "chunk order";
    return d;
  }
  // Inflated with the reference library: the reader must not share the writer's code.
  uLongf size = 64u << 20;
  d.raw.resize(size);
  // size goes in as the buffer's capacity and comes back as the inflated length, which the resize
  // below trims raw to.
  if (uncompress(d.raw.data(), &size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK) {
    d.error = "zlib stream";
    return d;
  }
  d.raw.resize(size);
  d.ok = true;
  return d;
}

TEST(PngWriter, WritesTheRasterAndItsPaletteAsAReaderSeesThem) {
  struct Case {
    int width, height;
  };
  // The screen's size takes several stored blocks; the others one or part of one.
  for (const Case c : {Case{640, 480}, Case{3, 2}, Case{1, 1}, Case{300, 219}}) {
    std::vector<uint8_t> pixels(size_t(c.width) * c.height);
    // Indices stay within 0 to 15, the palette's 16 entries, and i / 13 shifts the pattern along:
    // i = 13 gives (91 + 1) % 16 = 12.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i * 7 + i / 13) % 16);
    const std::vector<Rgb> palette = ScreenPalette(15);
    const Decoded d = Decode(EncodePng(pixels, c.width, c.height, palette));
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    ASSERT_TRUE(d.ok) << name << ": " << d.error;
    EXPECT_EQ(d.width, uint32_t(c.width)) << name;
    EXPECT_EQ(d.height, uint32_t(c.height)) << name;
    EXPECT_EQ(d.depth, 8) << name;
    EXPECT_EQ(d.colour_type, 3) << name << ": indexed colour";
    ASSERT_EQ(d.palette.size(), 48u) << name;
    EXPECT_EQ(d.palette[0], 0xFF) << name << ": colour 0 shows the background, white";
    EXPECT_EQ(d.palette[3 * 1 + 2], 0xAA) << name << ": colour 1 is blue";
    // Each row is a filter byte and then its pixels, so 3x2 inflates to 4 * 2 = 8 bytes.
    ASSERT_EQ(d.raw.size(), size_t(c.width + 1) * c.height) << name;
    for (int y = 0; y < c.height; ++y) {
      ASSERT_EQ(d.raw[size_t(y) * (c.width + 1)], 0) << name << " row " << y << " filter";
      for (int x = 0; x < c.width; ++x) {
        // In the 3x2 case pixel (1, 1) is raw[1 * 4 + 1 + 1] = raw[6], against pixels[4].
        ASSERT_EQ(d.raw[size_t(y) * (c.width + 1) + 1 + x], pixels[size_t(y) * c.width + x])
            << name << " at " << x << "," << y;
      }
    }
  }
}

TEST(PngWriter, RefusesUnusableRasters) {
  // Sixteen pixels fill 4x4 exactly, so the last two refusals below come from the empty palette
  // and the path, not the raster.
  const std::vector<uint8_t> pixels(16, 1);
  const std::vector<Rgb> palette = ScreenPalette(0);
  EXPECT_TRUE(EncodePng(pixels, 0, 4, palette).empty());
  EXPECT_TRUE(EncodePng(pixels, 4, -1, palette).empty());
  EXPECT_TRUE(EncodePng(pixels, 5, 4, palette).empty()) << "fewer pixels than the size";
  EXPECT_TRUE(EncodePng(pixels, 4, 4, {}).empty());
  EXPECT_FALSE(WritePng("no/such/directory/x.png", pixels, 4, 4, palette));
}

TEST(PngWriter, WritesTheFramebufferFile) {
  Pc pc;
  pc.background_colour = 15;
  pc.framebuffer[5] = 12;
  const std::string path = "png_writer_test_framebuffer.png";
  ASSERT_TRUE(WriteFramebufferPng(path, pc));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  // Removed before the checks on its contents, so a failed assertion there leaves no file behind.
  std::remove(path.c_str());
  const Decoded d = Decode(bytes);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.width, 640u);
  EXPECT_EQ(d.height, 480u);
  // Framebuffer entry 5 is in the top row, one byte further on in raw because of the filter byte.
  EXPECT_EQ(d.raw[1 + 5], 12);
  EXPECT_EQ(d.palette[0], 0xFF);
}

}  // namespace
}  // namespace rw
