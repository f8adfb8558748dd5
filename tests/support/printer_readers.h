// Test support: readers for what the printer drivers write, written from the public
// definitions of the two languages, so a test can look at the dots a page puts on paper.
// PCL: parameterised escape sequences (ESC, group characters, value and parameter
// characters, lower case chaining the next one), raster rows in compression modes 0, 2
// and 3, with the seed row that mode 3 changes (the row before; zero after a row skip),
// and rows skipped by a cursor move down between two rasters.
// ESC/P: reset, line spacing, line feeds, bit-image lines in 8-pin and 24-pin densities,
// and the head moved along a line by the absolute position (ESC $, 1/60 inch) or by
// spaces once pica is set (ESC P, and DC2 cancelling condensed).
// Anything else a reader does not know is an error, so a stray byte fails the test.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rw::test {

// Dots on the paper: (column along the head's line, row down the sheet).
using PaperDots = std::set<std::pair<int, int>>;

struct PclPage {
  std::string error;  // empty when every byte was understood
  bool reset = false;
  int paper = -1, orientation = -1, top_margin = -1;
  int dpi = 0;
  int raster_width = -1;
  int cursor_y_units = -1;  // ESC*p#Y, in 1/300 inch
  int form_feeds = 0;
  bool raster_ended = false;
  int rows = 0;                // raster rows, the skipped ones included
  std::set<int> compressions;  // the modes rows came in
  PaperDots dots;
};

inline PclPage ReadPcl(std::string_view in) {
  PclPage page;
  size_t i = 0;
  int compression = 0;
  bool in_raster = false;
  std::vector<uint8_t> seed;
  auto fail = [&](const std::string& why) {
    if (page.error.empty()) page.error = why + " at byte " + std::to_string(i);
  };
  auto add_row = [&](const std::vector<uint8_t>& row) {
    for (size_t b = 0; b < row.size(); ++b) {
      for (int bit = 0; bit < 8; ++bit) {
        const int x = int(b) * 8 + bit;
        if (((row[b] >> (7 - bit)) & 1) && (page.raster_width < 0 || x < page.raster_width)) {
          page.dots.emplace(x, page.rows);
        }
      }
    }
    ++page.rows;
  };
  while (i < in.size() && page.error.empty()) {
    const char ch = in[i];
    if (ch == '\f') {
      ++page.form_feeds;
      ++i;
      continue;
    }
    if (ch != '\x1b' || i + 1 >= in.size()) {
      fail("stray byte " + std::to_string(uint8_t(ch)));
      break;
    }
    const char c1 = in[i + 1];
    if (c1 == 'E') {
      page.reset = true;
      i += 2;
      continue;
    }
    if (c1 < '!' || c1 > '/' || i + 2 >= in.size()) {
      fail("unknown escape");
      break;
    }
    const char group = in[i + 2];
    i += 3;
    for (bool more = true; more && page.error.empty();) {
      size_t start = i;
      if (i < in.size() && (in[i] == '+' || in[i] == '-')) ++i;
      while (i < in.size() && (std::isdigit(uint8_t(in[i])) || in[i] == '.')) ++i;
      if (i >= in.size()) {
        fail("unfinished escape");
        break;
      }
      const long value = i > start ? std::stol(std::string(in.substr(start, i - start))) : 0;
      const char p = in[i++];
      more = p >= 'a' && p <= 'z';
      const char param = static_cast<char>(std::toupper(uint8_t(p)));
      const std::string cmd = {c1, group, param};
      if (cmd == "&lA") {
        page.paper = int(value);
      } else if (cmd == "&lO") {
        page.orientation = int(value);
      } else if (cmd == "&lE") {
        page.top_margin = int(value);
      } else if (cmd == "*tR") {
        page.dpi = int(value);
      } else if (cmd == "*pX") {
      } else if (cmd == "*pY" && in[start] == '+') {
        // Down from where the raster ended: whole rows at the raster's resolution.
        if (in_raster || !page.raster_ended) fail("cursor move outside a raster break");
        if (page.dpi <= 0 || value * page.dpi % 300 != 0) fail("move of part of a row");
        if (page.dpi > 0) page.rows += int(value * page.dpi / 300);
      } else if (cmd == "*pY") {
        page.cursor_y_units = int(value);
      } else if (cmd == "*rS") {
        page.raster_width = int(value);
      } else if (cmd == "*rA") {
        in_raster = true;
        page.raster_ended = false;
        seed.assign(page.raster_width > 0 ? size_t((page.raster_width + 7) / 8) : 0, 0);
      } else if (cmd == "*bM") {
        compression = int(value);
      } else if (cmd == "*bY") {
        if (!in_raster) fail("row skip outside a raster");
        page.rows += int(value);
        seed.assign(seed.size(), 0);
      } else if (cmd == "*bW") {
        if (!in_raster) fail("row outside a raster");
        if (i + size_t(value) > in.size()) {
          fail("short row");
          break;
        }
        const std::string_view data = in.substr(i, size_t(value));
        i += size_t(value);
        std::vector<uint8_t> row;
        if (compression == 0) {
          row.assign(data.begin(), data.end());
        } else if (compression == 2) {
          for (size_t k = 0; k < data.size();) {
            const int n = static_cast<int8_t>(data[k++]);
            if (n >= 0) {
              if (k + size_t(n) + 1 > data.size()) {
                fail("short literal");
                break;
              }
              row.insert(row.end(), data.begin() + long(k), data.begin() + long(k) + n + 1);
              k += size_t(n) + 1;
            } else if (n != -128) {
              if (k >= data.size()) {
                fail("short run");
                break;
              }
              row.insert(row.end(), size_t(1 - n), uint8_t(data[k++]));
            }
          }
        } else if (compression == 3) {
          row = seed;
          size_t at = 0;
          for (size_t k = 0; k < data.size();) {
            const uint8_t command = uint8_t(data[k++]);
            const size_t count = size_t(command >> 5) + 1;
            size_t offset = command & 31;
            if (offset == 31) {
              uint8_t more = 255;
              while (more == 255 && k < data.size()) offset += (more = uint8_t(data[k++]));
            }
            at += offset;
            if (k + count > data.size()) {
              fail("short delta");
              break;
            }
            if (row.size() < at + count) row.resize(at + count, 0);
            for (size_t b = 0; b < count; ++b) row[at + b] = uint8_t(data[k + b]);
            k += count;
            at += count;
          }
        } else {
          fail("compression mode " + std::to_string(compression));
        }
        if (page.raster_width >= 0) row.resize(size_t((page.raster_width + 7) / 8), 0);
        page.compressions.insert(compression);
        seed = row;
        add_row(row);
      } else if (cmd == "*rB" || cmd == "*rC") {
        in_raster = false;
        page.raster_ended = true;
      } else {
        fail("unknown command " + cmd);
      }
    }
  }
  return page;
}

// Reads the bytes of one PackBits row (compression mode 2) back; for tests of the codec.
inline std::vector<uint8_t> UnpackBitsRow(std::string_view packed) {
  std::string pcl = "\x1b*r1A\x1b*b2M\x1b*b" + std::to_string(packed.size()) + "W";
  pcl.append(packed);
  const PclPage read = ReadPcl(pcl);
  std::vector<uint8_t> row;
  for (const auto& [x, y] : read.dots) {
    if (row.size() <= size_t(x / 8)) row.resize(size_t(x / 8) + 1, 0);
    row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
  }
  return row;
}

struct EscPPage {
  std::string error;
  bool reset = false;
  int form_feeds = 0;
  std::set<int> densities;  // bit-image modes used
  int widest_line = 0;      // the furthest column a bit-image line reaches
  // Dots by column and feed position (in the units of ESC 3: 1/216 inch for 8-pin
  // densities, 1/180 for 24-pin ones).
  std::set<std::pair<int, int>> dots_at_units;
};

inline EscPPage ReadEscP(std::string_view in, int units_per_inch) {
  EscPPage page;
  int spacing = units_per_inch / 6;  // the default 1/6 inch
  int position = 0;
  // Where the head stands along the line, in 1/360 inch: a whole number of steps for
  // every density, 1/60 inch and a pica space.
  constexpr int kAlongInch = 360;
  int head = 0;
  bool pica = false, condensed_off = false;  // since the last reset
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    if (page.error.empty()) page.error = why + " at byte " + std::to_string(i);
  };
  while (i < in.size() && page.error.empty()) {
    const uint8_t ch = uint8_t(in[i]);
    if (ch == '\n') {
      position += spacing;
      head = 0;
      ++i;
    } else if (ch == '\r') {
      head = 0;
      ++i;
    } else if (ch == '\f') {
      ++page.form_feeds;
      ++i;
    } else if (ch == 0x12) {
      condensed_off = true;
      ++i;
    } else if (ch == ' ') {
      if (!pica || !condensed_off) fail("a space at an unknown pitch");
      head += kAlongInch / 10;
      ++i;
    } else if (ch == 0x1b && i + 1 < in.size()) {
      const char c = in[i + 1];
      if (c == '@') {
        page.reset = true;
        spacing = units_per_inch / 6;
        pica = condensed_off = false;
        i += 2;
      } else if (c == 'P') {
        pica = true;
        i += 2;
      } else if ((c == '3' || c == 'U') && i + 2 < in.size()) {
        if (c == '3') spacing = uint8_t(in[i + 2]);
        i += 3;
      } else if (c == '$' && i + 3 < in.size()) {
        head = (uint8_t(in[i + 2]) + 256 * uint8_t(in[i + 3])) * (kAlongInch / 60);
        i += 4;
      } else if (c == '*' && i + 4 < in.size()) {
        const int m = uint8_t(in[i + 2]);
        const int columns = uint8_t(in[i + 3]) + 256 * uint8_t(in[i + 4]);
        const bool tall = m >= 32;
        const int bytes = tall ? 3 : 1, pitch = tall ? units_per_inch / 180 : units_per_inch / 72;
        const int along = m == 1 ? 120 : m == 39 ? 180 : 0;  // the densities the drivers use
        i += 5;
        if (along == 0) {
          fail("density " + std::to_string(m));
          break;
        }
        if (i + size_t(columns) * bytes > in.size()) {
          fail("short bit image");
          break;
        }
        const int step = kAlongInch / along;
        if (head % step != 0) {
          fail("a bit image between columns");
          break;
        }
        const int first = head / step;
        page.densities.insert(m);
        page.widest_line = std::max(page.widest_line, first + columns);
        for (int col = 0; col < columns; ++col) {
          for (int pin = 0; pin < bytes * 8; ++pin) {
            const uint8_t b = uint8_t(in[i + size_t(col) * bytes + size_t(pin / 8)]);
            if ((b >> (7 - pin % 8)) & 1) {
              page.dots_at_units.emplace(first + col, position + pin * pitch);
            }
          }
        }
        head += columns * step;
        i += size_t(columns) * bytes;
      } else {
        fail("unknown escape");
      }
    } else {
      fail("stray byte " + std::to_string(ch));
    }
  }
  return page;
}

// The dots of an ESC/P page on a grid of rows_per_inch rows, each at the row nearest its
// feed position.
inline PaperDots EscPRows(const EscPPage& page, int units_per_inch, int rows_per_inch) {
  PaperDots dots;
  for (const auto& [col, units] : page.dots_at_units) {
    dots.emplace(col, int(std::lround(double(units) * rows_per_inch / units_per_inch)));
  }
  return dots;
}

}  // namespace rw::test
