// PNG encoding of indexed rasters (see png_writer.h): signature, IHDR, PLTE, one IDAT
// holding the deflated scanlines, IEND.
#include "platform/graphics/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace rw {

namespace {

// Each entry is the CRC of one byte value, worked out bit by bit with the reflected CRC-32
// polynomial, so Crc32 needs one lookup a byte.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// The register starts as all ones and is inverted at the end, as PNG's CRC requires; no bytes at
// all give 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// PNG stores its integers most significant byte first, whatever the machine's own order: 640
// becomes 00 00 02 80.
void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length. An empty chunk such as IEND is therefore 12 bytes.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// The scanlines deflated: a drawing is mostly blank rows, which shrink to almost nothing.
std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw) {
  // The worst-case size goes in as the room available; compress2 overwrites it with the bytes
  // really used, hence the resize.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    return {};
  }
  z.resize(size);
  return z;
}

}  // namespace

std::vector<uint8_t> EncodePng(std::span<const uint8_t> pixels, int width, int height,
                               std::span<const Rgb> palette) {
  if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Dividing avoids the overflow that w * h could have. With 10 pixels and width 4, 10 / 4 is 2
  // whole rows, so height 3 is refused; surplus pixels are ignored.
  if (pixels.size() / w < h) return {};

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, no interlace
  PutChunk(out, "IHDR", header);

  std::vector<uint8_t> colours;
  for (const Rgb& c : palette) colours.insert(colours.end(), {c.r, c.g, c.b});
  PutChunk(out, "PLTE", colours);

  // Cannot wrap, as the palette has 1 to 256 entries here.
  const uint8_t last = static_cast<uint8_t>(palette.size() - 1);
  std::vector<uint8_t> raw;
  raw.reserve(h * (w + 1));
  for (size_t y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    // KeptPagePng relies on this clamp: with its two colours, index 7 becomes 1, which is ink.
    for (size_t x = 0; x < w; ++x) raw.push_back(std::min(pixels[y * w + x], last));
  }
  PutChunk(out, "IDAT", Deflated(raw));
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
              std::span<const Rgb> palette) {
  const std::vector<uint8_t> bytes = EncodePng(pixels, width, height, palette);
  // Returning before the file is opened leaves an existing file untouched when the raster is
  // unusable.
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::vector<Rgb> ScreenPalette(uint8_t background_colour) {
  std::vector<Rgb> colours;
  for (int i = 0; i < 16; ++i)
    colours.push_back(ShownColour(static_cast<uint8_t>(i), background_colour));
  return colours;
}

bool WriteFramebufferPng(const std::string& path, const Pc& pc) {
  return WritePng(path, pc.framebuffer, kScreenWidth, kScreenHeight,
                  ScreenPalette(pc.background_colour));
}

}  // namespace rw
