// The printer languages (see printer_encoders.h). Both encoders walk the paper once from
// the top; blank rows and passes cost a few bytes of feed and nothing else, so a plan's
// mostly white page stays small.
#include "platform/printer/printer_encoders.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace rw {

namespace {

constexpr char kEsc = '\x1b';

void Put(std::string& out, std::string_view s) { out.append(s); }

// An escape sequence with one number: ESC, the two characters of its group, the value,
// the final character.
void PclCommand(std::string& out, std::string_view group, long value, char final) {
  out += kEsc;
  out.append(group);
  out += std::to_string(value);
  out += final;
}

// Bytes of a row up to its last one with ink; 0 for a blank row.
size_t UsedBytes(const uint8_t* row, size_t stride) {
  while (stride > 0 && row[stride - 1] == 0) --stride;
  return stride;
}

// Calls progress about every 2% of the rows, and at the end.
struct ProgressTicker {
  const EncodeProgress& progress;
  int total;
  int step = std::max(1, total / 50);
  void Row(int done) {
    if (progress && (done % step == 0 || done == total)) progress(done, total);
  }
};

}  // namespace

PaperRaster PaperFromPage(const uint8_t* pixels, int width, int height, bool landscape) {
  PaperRaster paper;
  if (pixels == nullptr || width <= 0 || height <= 0) return paper;
  paper.width = landscape ? height : width;
  paper.height = landscape ? width : height;
  paper.stride = (paper.width + 7) / 8;
  paper.bits.assign(size_t(paper.stride) * size_t(paper.height), 0);
  for (int r = 0; r < paper.height; ++r) {
    uint8_t* row = paper.bits.data() + size_t(r) * paper.stride;
    for (int c = 0; c < paper.width; ++c) {
      const size_t source =
          landscape ? size_t(c) * width + size_t(width - 1 - r) : size_t(r) * width + size_t(c);
      if (pixels[source] != 0) row[c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
    }
  }
  return paper;
}

void PackBits(const uint8_t* row, size_t length, std::string& out) {
  size_t i = 0;
  while (i < length) {
    size_t run = 1;
    while (i + run < length && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 3) {
      out += static_cast<char>(257 - run);  // -(run - 1) as a signed byte
      out += static_cast<char>(row[i]);
      i += run;
      continue;
    }
    // Literal bytes up to the next run of three or more.
    size_t end = i;
    while (end < length && end - i < 128) {
      if (end + 2 < length && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
      ++end;
    }
    out += static_cast<char>(end - i - 1);
    out.append(reinterpret_cast<const char*>(row + i), end - i);
    i = end;
  }
}

void DeltaRow(const uint8_t* row, const uint8_t* seed, size_t length, std::string& out) {
  size_t at = 0;  // where the printer's position in the row stands
  size_t i = 0;
  while (i < length) {
    if (row[i] == seed[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < length && end - i < 8 && row[end] != seed[end]) ++end;
    const size_t count = end - i, offset = i - at;
    out += static_cast<char>(((count - 1) << 5) | std::min<size_t>(offset, 31));
    if (offset >= 31) {
      size_t rest = offset - 31;
      while (rest >= 255) {
        out += static_cast<char>(255);
        rest -= 255;
      }
      out += static_cast<char>(rest);
    }
    out.append(reinterpret_cast<const char*>(row + i), count);
    at = end;
    i = end;
  }
}

std::string EncodePcl(const PaperRaster& paper, int dpi, bool a4_paper, bool compression,
                      const EncodeProgress& progress) {
  std::string out;
  out += kEsc;
  out += 'E';
  PclCommand(out, "&l", a4_paper ? 26 : 2, 'A');  // paper size
  PclCommand(out, "&l", 0, 'O');                  // portrait: the page is already turned
  PclCommand(out, "&l", 0, 'E');                  // no top margin
  PclCommand(out, "*t", dpi, 'R');
  Put(out, "\x1b*p0x75Y");  // left edge of the logical page, a quarter inch down
  PclCommand(out, "*r", paper.width, 'S');
  PclCommand(out, "*r", 1, 'A');  // start at the cursor

  ProgressTicker ticker{progress, paper.height};
  std::string packed, delta;
  std::vector<uint8_t> seed(size_t(paper.stride), 0);  // the printer's row before
  int mode = -1;
  long blank_rows = 0;
  // Blank rows before a row with ink. With compression they are a row skip, which also
  // clears the seed row. Without, the raster ends, the cursor moves down in PCL units
  // (1/300 inch) and a raster starts again there; a few go as empty rows, which is
  // shorter.
  auto skip_blank_rows = [&] {
    if (blank_rows == 0) return;
    if (compression) {
      PclCommand(out, "*b", blank_rows, 'Y');
      std::fill(seed.begin(), seed.end(), uint8_t{0});
    } else {
      std::string move = "\x1b*rB\x1b*p+" + std::to_string(blank_rows * (300 / dpi)) + "Y\x1b*r1A";
      const std::string empty_row = "\x1b*b0W";
      if (size_t(blank_rows) * empty_row.size() <= move.size()) {
        move.clear();
        for (long i = 0; i < blank_rows; ++i) move += empty_row;
      }
      out += move;
    }
    blank_rows = 0;
  };
  for (int y = 0; y < paper.height; ++y) {
    const uint8_t* row = paper.Row(y);
    const size_t used = UsedBytes(row, size_t(paper.stride));
    if (used == 0) {
      ++blank_rows;
      ticker.Row(y + 1);
      continue;
    }
    skip_blank_rows();
    if (!compression) {
      PclCommand(out, "*b", long(used), 'W');
      out.append(reinterpret_cast<const char*>(row), used);
      ticker.Row(y + 1);
      continue;
    }
    // Each row goes in whichever of TIFF and delta row (from the row before) is the
    // shorter, switching modes only when that pays: line art down the sheet repeats row
    // after row, and the rest packs in runs.
    packed.clear();
    PackBits(row, used, packed);
    delta.clear();
    DeltaRow(row, seed.data(), size_t(paper.stride), delta);
    // A change of mode rides in the row's own escape ("ESC*b3m120W"): two bytes more.
    const size_t switch_cost = 2;
    const size_t tiff = packed.size() + (mode == 2 ? 0 : switch_cost);
    const size_t rows = delta.size() + (mode == 3 ? 0 : switch_cost);
    const int best = rows < tiff ? 3 : 2;
    const std::string& data = best == 3 ? delta : packed;
    out += "\x1b*b";
    if (best != mode) out += std::to_string(best) + 'm';
    out += std::to_string(data.size()) + 'W';
    mode = best;
    out += data;
    std::copy(row, row + paper.stride, seed.begin());
    ticker.Row(y + 1);
  }
  Put(out, "\x1b*rB");
  out += '\f';
  return out;
}

namespace {

// How a dot-matrix head is moved over blank columns of a line, in the commands its
// family knows.
//
// 24 pins: ESC $ (absolute position in 1/60 inch, 3 columns at 180 dpi), which every
// 24-pin ESC/P printer knows; ESC \ is not used, since its unit depends on whether the
// printer is in draft or letter quality. The image then starts at that 1/60 inch and
// carries the few blank columns up to the first dot.
//
// 9 pins: the oldest models (the first FX and MX generations) know neither ESC $ nor
// ESC \, so the head is moved by spaces at pica (1/10 inch, 12 columns at 120 dpi),
// which every model takes once the pitch is set (ESC P selects pica where the printer
// has other pitches, DC2 cancels condensed; a printer without ESC P has only pica and
// condensed). Tabs would be shorter, but some compatibles miss a tab among graphics.
struct HeadMover {
  bool nine = false;
  // The furthest column at or before `to` that a move from `from` reaches; below `from`
  // when there is none.
  int Reach(int from, int to) const { return nine ? from + (to - from) / 12 * 12 : to / 3 * 3; }
  // The bytes of a move from `from` to `to`, a column Reach gave.
  size_t Cost(int from, int to) const { return nine ? size_t(to - from) / 12 : 4; }
  void Move(std::string& out, int from, int to) const {
    if (nine) {
      out.append(size_t(to - from) / 12, ' ');
      return;
    }
    const int sixtieths = to / 3;
    out += kEsc;
    out += '$';
    out += static_cast<char>(sixtieths & 0xFF);
    out += static_cast<char>(sixtieths >> 8);
  }
};

// One bit image of a line: its columns from first to end (not included), after the head
// was moved to first (or carried there by the image before).
struct LineImage {
  int first = 0, end = 0;
  bool moved = false;
};

// The images a line goes out in: its runs of columns with ink, joined over a blank gap
// where sending the gap's blank columns costs less than moving over it and starting
// another image.
void PlanLine(const std::vector<uint8_t>& columns, int width, int bytes_per_column,
              const HeadMover& mover, std::vector<LineImage>& images) {
  constexpr size_t kImageHeader = 5;  // ESC * m nL nH
  auto blank = [&](int x) {
    for (int b = 0; b < bytes_per_column; ++b) {
      if (columns[size_t(x) * bytes_per_column + b] != 0) return false;
    }
    return true;
  };
  images.clear();
  for (int x = 0; x < width;) {
    if (blank(x)) {
      ++x;
      continue;
    }
    int run_end = x + 1;
    while (run_end < width && !blank(run_end)) ++run_end;
    // From the left margin, or from the end of the image before.
    const int from = images.empty() ? 0 : images.back().end;
    const int reach = mover.Reach(from, x);
    const size_t as_blanks = size_t(x - from) * bytes_per_column;
    const size_t as_move = mover.Cost(from, reach) + size_t(x - reach) * bytes_per_column +
                           (images.empty() ? 0 : kImageHeader);
    const bool move = reach >= from && as_move < as_blanks;
    if (images.empty() || move) {
      images.push_back({move ? reach : from, run_end, move});
    } else {
      images.back().end = run_end;
    }
    x = run_end;
  }
}

}  // namespace

std::string EncodeEscP(const PaperRaster& paper, DotMatrixHead head,
                       const EncodeProgress& progress) {
  const bool nine = head == DotMatrixHead::NinePin;
  // Rows of a band, pins of a pass and the rows between them; feed units (1/216 or
  // 1/180 inch) of a band and where each pass of a band stands in it. 1/144 inch is 1.5
  // of the 9-pin's units: the odd rows' pass stands 2 units down, a third of a row low.
  const int pins = nine ? 8 : 24, pin_rows = nine ? 2 : 1, band_rows = pins * pin_rows;
  constexpr int band_units = 24;  // 16 rows of 1/144 inch, or 24 of 1/180
  const int pass_units[2] = {0, 2};
  const int passes = nine ? 2 : 1;
  const int bytes_per_column = pins / 8;
  const char density = nine ? 1 : 39;  // 120 dpi, 8 pins; 180 dpi, 24 pins
  const HeadMover mover{nine};

  std::string out;
  Put(out, "\x1b@");                // reset; the top of form is here
  Put(out, "\x1bU\x01");            // print one way, so passes line up
  if (nine) Put(out, "\x1bP\x12");  // pica, not condensed: the spaces that move the head
  long position = 0;                // feed units from the top of the sheet
  auto feed_to = [&](long target) {
    while (position < target) {
      const long step = std::min<long>(255, target - position);
      out += kEsc;
      out += '3';
      out += static_cast<char>(step);
      out += '\n';  // prints what the line holds, returns and feeds by the spacing
      position += step;
    }
  };

  ProgressTicker ticker{progress, paper.height};
  std::vector<uint8_t> columns;
  std::vector<LineImage> images;
  const int bands = (paper.height + band_rows - 1) / band_rows;
  for (int band = 0; band < bands; ++band) {
    for (int pass = 0; pass < passes; ++pass) {
      const int first_row = band * band_rows + pass;
      // The pass's columns, top pin first, and whether it has a dot at all.
      columns.assign(size_t(paper.width) * bytes_per_column, 0);
      bool inked = false;
      for (int pin = 0; pin < pins; ++pin) {
        const int y = first_row + pin * pin_rows;
        if (y >= paper.height) break;
        const uint8_t* row = paper.Row(y);
        const int used = int(UsedBytes(row, size_t(paper.stride)));
        for (int byte = 0; byte < used; ++byte) {
          if (row[byte] == 0) continue;
          inked = true;
          for (int bit = 0; bit < 8; ++bit) {
            if (!((row[byte] >> (7 - bit)) & 1)) continue;
            const int x = byte * 8 + bit;
            columns[size_t(x) * bytes_per_column + pin / 8] |=
                static_cast<uint8_t>(0x80 >> (pin % 8));
          }
        }
      }
      if (!inked) continue;  // a blank pass is fed over
      feed_to(long(band) * band_units + pass_units[pass]);
      PlanLine(columns, paper.width, bytes_per_column, mover, images);
      int at = 0;
      for (const LineImage& image : images) {
        if (image.moved) mover.Move(out, at, image.first);
        const int count = image.end - image.first;
        out += kEsc;
        out += '*';
        out += density;
        out += static_cast<char>(count & 0xFF);
        out += static_cast<char>(count >> 8);
        out.append(
            reinterpret_cast<const char*>(columns.data()) + size_t(image.first) * bytes_per_column,
            size_t(count) * bytes_per_column);
        at = image.end;
      }
    }
    ticker.Row(std::min(paper.height, (band + 1) * band_rows));
  }
  out += '\f';  // prints the last pass and ejects the sheet
  return out;
}

}  // namespace rw
