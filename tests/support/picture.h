// Test support for picture assertions: when one fails, the test writes what was drawn to
// a PNG file in its working directory and names the file in the failure message, so a
// person can look at it. Use it in the streamed message of an assertion, which runs only
// on failure: EXPECT_EQ(a, b) << SavePicture(pc);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backends/pc.h"

namespace rw::test {

// Writes the framebuffer as it is shown to "<running test><suffix>.png" and returns a
// message naming the file (or saying it could not be written).
std::string SavePicture(const Pc& pc, std::string_view suffix = "");

// The same for any raster of screen colour indices (a printer page, a crop).
std::string SavePicture(const uint8_t* pixels, int width, int height, uint8_t background_colour,
                        std::string_view suffix = "");

}  // namespace rw::test
