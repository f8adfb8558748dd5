// Writes a raster of colour indices as an indexed-colour PNG file, so that a person can
// look at what was drawn (tests write one when a picture assertion fails). The picture
// is stored uncompressed; no image library is needed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/backends/pc.h"
#include "platform/graphics/palette.h"

namespace rw {

// The PNG file bytes of a width x height raster of indices into the palette (at most 256
// entries; an index beyond the palette shows its last entry). Empty when the size is
// not positive or pixels is too short.
std::vector<uint8_t> EncodePng(std::span<const uint8_t> pixels, int width, int height,
                               std::span<const Rgb> palette);

// Writes the PNG file; false when it cannot be written or the raster is unusable.
bool WritePng(const std::string& path, std::span<const uint8_t> pixels, int width, int height,
              std::span<const Rgb> palette);

// The 16 colours as the screen shows them, colour 0 being the background colour.
std::vector<Rgb> ScreenPalette(uint8_t background_colour);

// Writes the screen's framebuffer with the colours it shows.
bool WriteFramebufferPng(const std::string& path, const Pc& pc);

}  // namespace rw
