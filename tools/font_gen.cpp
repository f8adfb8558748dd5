// Build-time generator of the program's glyph tables (platform/graphics/font_data.h).
// Reads freely licensed font data from Debian's packages and writes one C++ source:
//   --psf8 FILE     an uncompressed PSF console font, 8 pixels wide, 8 or more rows high;
//                   its first 8 rows become the 8 x 8 set
//   --hex16 FILE    a Unifont .hex file; its 8 x 16 glyphs become the 8 x 16 set
//   --triplex FILE  a Hershey .jhf font for the triplex stroked font
//   --small FILE    a Hershey .jhf font for the small stroked font, which is also given
//                   hints (keys and free stroke ends, see platform/graphics/font_data.h) because
//                   it is read at a few pixels high, and N and D redrawn for that size
//   --out FILE      the C++ source to write
// Both bitmap sets are laid out in code page 437: each code is mapped to its Unicode
// character and the glyph is looked up through the font's own Unicode table. Any code
// without a glyph, or a glyph that would lose pixels, stops the build with a message.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/graphics/font_data.h"

namespace {

// Codes whose glyphs reach the cell's edges (shades, frames, blocks); only these may
// carry pixels below row 8 of a taller cell, which joined them to the next row.
bool ReachesCellEdge(int code) { return code >= 176 && code <= 223; }

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "font_gen: " << message << "\n";
  std::exit(1);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  if (at + 4 > d.size()) Fail("PSF header is truncated");
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}

// Decodes one UTF-8 character at d[at]; returns its length, 0 when malformed.
size_t DecodeUtf8(const std::vector<uint8_t>& d, size_t at, uint32_t& ch) {
  const uint8_t b = d[at];
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || at + len > d.size()) return 0;
  ch = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
  for (size_t i = 1; i < len; ++i) {
    if ((d[at + i] & 0xC0) != 0x80) return 0;
    ch = ch << 6 | (d[at + i] & 0x3F);
  }
  return len;
}

struct PsfFont {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // rows, one byte each
  std::map<uint32_t, int> by_unicode;        // first glyph for each single character
};

// Reads a PSF version 1 or 2 font with its Unicode table; only 8-pixel-wide fonts.
PsfFont ReadPsf(const std::string& path) {
  const std::vector<uint8_t> d = ReadFile(path);
  PsfFont f;
  size_t table = 0;
  int count = 0;
  int bytes_per_glyph = 0;
  bool utf8 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const uint8_t mode = d[2];
    f.height = d[3];
    count = (mode & 1) ? 512 : 256;
    bytes_per_glyph = f.height;
    if (!(mode & 2)) Fail(path + " has no Unicode table");
    table = 4 + size_t(count) * bytes_per_glyph;
    for (int i = 0; i < count; ++i) {
      const size_t at = 4 + size_t(i) * bytes_per_glyph;
      if (at + bytes_per_glyph > d.size()) Fail(path + " is truncated");
      f.glyphs.emplace_back(d.begin() + at, d.begin() + at + bytes_per_glyph);
    }
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
    const uint32_t header_size = Le32(d, 8), flags = Le32(d, 12), n = Le32(d, 16),
                   glyph_bytes = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
    if (width != 8) Fail(path + " is not 8 pixels wide");
    if (!(flags & 1)) Fail(path + " has no Unicode table");
    if (n > 4096 || glyph_bytes != height || height > 64) Fail(path + " has an unusable layout");
    f.height = int(height);
    count = int(n);
    bytes_per_glyph = int(glyph_bytes);
    utf8 = true;
    table = header_size + size_t(count) * bytes_per_glyph;
    for (int i = 0; i < count; ++i) {
      const size_t at = header_size + size_t(i) * bytes_per_glyph;
      if (at + bytes_per_glyph > d.size()) Fail(path + " is truncated");
      f.glyphs.emplace_back(d.begin() + at, d.begin() + at + bytes_per_glyph);
    }
  } else {
    Fail(path + " is not a PSF font (decompress it first)");
  }

  // The Unicode table: for each glyph a list of characters, then sequences, then an end mark.
  int glyph = 0;
  bool in_sequence = false;
  size_t at = table;
  while (glyph < count && at < d.size()) {
    uint32_t ch = 0;
    if (utf8) {
      if (d[at] == 0xFF) {
        ++glyph, ++at, in_sequence = false;
        continue;
      }
      if (d[at] == 0xFE) {
        ++at, in_sequence = true;
        continue;
      }
      const size_t len = DecodeUtf8(d, at, ch);
      if (len == 0) Fail(path + " has a malformed Unicode table");
      at += len;
    } else {
      if (at + 2 > d.size()) break;
      ch = d[at] | d[at + 1] << 8;
      at += 2;
      if (ch == 0xFFFF) {
        ++glyph, in_sequence = false;
        continue;
      }
      if (ch == 0xFFFE) {
        in_sequence = true;
        continue;
      }
    }
    if (!in_sequence) f.by_unicode.emplace(ch, glyph);
  }
  return f;
}

// Reads the 8 x 16 glyphs (32 hex digits) of a Unifont .hex file, keyed by character.
std::map<uint32_t, std::vector<uint8_t>> ReadHex(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot read " + path);
  std::map<uint32_t, std::vector<uint8_t>> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string bits = line.substr(colon + 1);
    if (bits.size() < 32 || (bits.size() != 32 && bits[32] != '\r')) continue;  // wide glyph
    uint32_t ch = 0;
    try {
      ch = uint32_t(std::stoul(line.substr(0, colon), nullptr, 16));
    } catch (...) {
      continue;
    }
    std::vector<uint8_t> rows(16);
    for (int r = 0; r < 16; ++r) {
      try {
        rows[r] = uint8_t(std::stoul(bits.substr(r * 2, 2), nullptr, 16));
      } catch (...) {
        Fail(path + " has a malformed glyph");
      }
    }
    glyphs.emplace(ch, rows);
  }
  return glyphs;
}

struct StrokeGlyphData {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // (-128, -128) lifts the pen
};

// Reads the glyphs of a Hershey .jhf file in file order (characters 32 upwards).
std::vector<StrokeGlyphData> ReadJhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot read " + path);
  std::vector<StrokeGlyphData> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) Fail(path + " has a short glyph line");
    int pairs = 0;
    try {
      pairs = std::stoi(line.substr(5, 3));
    } catch (...) {
      Fail(path + " has a malformed vertex count");
    }
    std::string body = line.substr(8);
    // Long glyphs may continue on the following lines.
    std::string more;
    while (int(body.size()) < pairs * 2 && std::getline(in, more)) {
      if (!more.empty() && more.back() == '\r') more.pop_back();
      body += more;
    }
    if (pairs < 1 || int(body.size()) < pairs * 2) Fail(path + " has a truncated glyph");
    StrokeGlyphData g;
    g.left = body[0] - 'R';
    g.right = body[1] - 'R';
    for (int i = 1; i < pairs; ++i) {
      const char cx = body[i * 2], cy = body[i * 2 + 1];
      if (cx == ' ' && cy == 'R') {
        g.points.emplace_back(-128, -128);
      } else {
        const int x = cx - 'R', y = cy - 'R';
        if (x < -127 || x > 127 || y < -127 || y > 127) Fail(path + " has a point out of range");
        g.points.emplace_back(x, y);
      }
    }
    // One glyph of the triplex file (J) has equal bounds, which would give it no width:
    // such bounds are rebuilt from the strokes with the margin the other capitals have.
    if (g.right <= g.left && !g.points.empty()) {
      int low = 127, high = -127;
      for (const auto& [x, y] : g.points) {
        if (x == -128 && y == -128) continue;
        low = std::min(low, x);
        high = std::max(high, x);
      }
      if (low <= high) {
        g.left = low - 2;
        g.right = high + 2;
      }
    }
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

// Vertical metrics of the Hershey Roman fonts: capitals from -12 to the baseline at 9,
// lower case from -5, descenders down to 16.
constexpr int kCapTop = -12, kXHeight = -5, kBaseline = 9, kDescender = 16;

using Point = std::pair<int, int>;
constexpr Point kPenUp{-128, -128};

// The strokes of a glyph: runs of points drawn with the pen down.
std::vector<std::vector<Point>> StrokesOf(const StrokeGlyphData& g) {
  std::vector<std::vector<Point>> strokes(1);
  for (const Point& p : g.points) {
    if (p == kPenUp) {
      strokes.emplace_back();
    } else {
      strokes.back().push_back(p);
    }
  }
  return strokes;
}

int Along(const Point& p, int axis) { return axis == 0 ? p.first : p.second; }

// Keys on one axis (0 across, 1 down): straight stems or bars of two units or more, and
// the points where a stroke turns back (a flat turn counts once).
std::set<int> KeysOf(const std::vector<std::vector<Point>>& strokes, int axis) {
  std::set<int> keys;
  for (const auto& s : strokes) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      if (Along(s[i], axis) == Along(s[i + 1], axis) &&
          std::abs(Along(s[i], 1 - axis) - Along(s[i + 1], 1 - axis)) >= 2) {
        keys.insert(Along(s[i], axis));
      }
    }
    for (size_t i = 1; i + 1 < s.size(); ++i) {
      const int v = Along(s[i], axis);
      size_t before = i, after = i;
      while (before > 0 && Along(s[before], axis) == v) --before;
      while (after + 1 < s.size() && Along(s[after], axis) == v) ++after;
      const int a = Along(s[before], axis), b = Along(s[after], axis);
      if (a != v && b != v && (a > v) == (b > v)) keys.insert(v);
    }
  }
  return keys;
}

bool OnSegment(const Point& p, const Point& a, const Point& b) {
  const long cross = long(b.first - a.first) * (p.second - a.second) -
                     long(b.second - a.second) * (p.first - a.first);
  return cross == 0 && p.first >= std::min(a.first, b.first) &&
         p.first <= std::max(a.first, b.first) && p.second >= std::min(a.second, b.second) &&
         p.second <= std::max(a.second, b.second);
}

struct Hints {
  std::vector<int> x_keys, y_keys;
  std::vector<uint8_t> flags;  // one per entry of points, pen lifts included
};

Hints HintsOf(const StrokeGlyphData& g, const std::string& name, int code) {
  const auto strokes = StrokesOf(g);
  Hints h;
  std::set<int> x_keys = KeysOf(strokes, 0), y_keys = KeysOf(strokes, 1);
  for (const auto& s : strokes) {
    for (const Point& p : s) {
      for (const int guide : {kCapTop, kXHeight, kBaseline, kDescender}) {
        if (p.second == guide) y_keys.insert(guide);
      }
    }
  }
  h.x_keys.assign(x_keys.begin(), x_keys.end());
  h.y_keys.assign(y_keys.begin(), y_keys.end());
  if (h.x_keys.size() > size_t(rw::kMaxStrokeKeys) ||
      h.y_keys.size() > size_t(rw::kMaxStrokeKeys)) {
    Fail(name + ": glyph " + std::to_string(code) + " has too many keys");
  }
  // A stroke end is free when no segment but its own touches it.
  for (size_t si = 0; si < strokes.size(); ++si) {
    const auto& s = strokes[si];
    for (size_t pi = 0; pi < s.size(); ++pi) {
      bool free_end = s.size() > 1 && (pi == 0 || pi + 1 == s.size());
      for (size_t sj = 0; free_end && sj < strokes.size(); ++sj) {
        for (size_t k = 0; free_end && k + 1 < strokes[sj].size(); ++k) {
          const bool own = sj == si && (k == pi || k + 1 == pi);
          if (!own && OnSegment(s[pi], strokes[sj][k], strokes[sj][k + 1])) free_end = false;
        }
      }
      h.flags.push_back(free_end ? rw::kStrokeFreeEnd : 0);
    }
    if (si + 1 < strokes.size()) h.flags.push_back(0);  // the pen lift
  }
  if (h.flags.size() != g.points.size()) Fail(name + ": point flags out of step");
  return h;
}

// The small font is read at six pixels high, where two capitals pass for others. N's
// diagonal, running the full height between stems four columns apart, steps twice on
// one column and N reads as M or H; D's bowl, drawn through all its points, fills its
// corners with pixels and D reads as G or B. Both are redrawn on their own stems and
// guide lines in shapes that letters of a few pixels take: N's diagonal meets the
// right stem four units above the baseline, a column a row; D's bars reach to its
// middle and its bowl turns in two straight steps, so its corners stay open. Their
// bounds, and so every text's width, stay as they were.
void FitForFewPixels(std::vector<StrokeGlyphData>& glyphs) {
  constexpr int kCut = 4;  // font units: a pixel at size 4 is about three and a half
  for (const char letter : {'N', 'D'}) {
    StrokeGlyphData& g = glyphs[letter - 32];
    int left = 127, right = -127;
    for (const Point& p : g.points) {
      if (p == kPenUp) continue;
      left = std::min(left, p.first);
      right = std::max(right, p.first);
    }
    if (right - left < 3 * kCut) Fail("small font: " + std::string(1, letter) + " is too narrow");
    const Point top_left{left, kCapTop}, bottom_left{left, kBaseline};
    const int middle = (left + right) / 2;
    const std::vector<std::vector<Point>> strokes =
        letter == 'N' ? std::vector<std::vector<Point>>{{top_left, bottom_left},
                                                        {top_left, {right, kBaseline - kCut}},
                                                        {{right, kCapTop}, {right, kBaseline}}}
                      : std::vector<std::vector<Point>>{{top_left, bottom_left},
                                                        {top_left,
                                                         {middle, kCapTop},
                                                         {right - 2, kCapTop + 3},
                                                         {right, kCapTop + 2 * kCut},
                                                         {right, kBaseline - 2 * kCut},
                                                         {right - 2, kBaseline - 3},
                                                         {middle, kBaseline},
                                                         bottom_left}};
    g.points.clear();
    for (const auto& stroke : strokes) {
      if (!g.points.empty()) g.points.push_back(kPenUp);
      g.points.insert(g.points.end(), stroke.begin(), stroke.end());
    }
  }
}

void WriteBitmapTable(std::ostream& out, const char* name, int rows,
                      const std::vector<std::vector<uint8_t>>& table) {
  out << "const uint8_t " << name << "[256][" << rows << "] = {\n";
  char buf[8];
  for (int c = 0; c < 256; ++c) {
    out << "    {";
    for (int r = 0; r < rows; ++r) {
      std::snprintf(buf, sizeof buf, "0x%02X", table[c][r]);
      out << (r ? ", " : "") << buf;
    }
    out << "},  // " << c << "\n";
  }
  out << "};\n\n";
}

void WriteStrokeFont(std::ostream& out, const std::string& name,
                     const std::vector<StrokeGlyphData>& glyphs, bool hinted) {
  constexpr int kPrintable = 95;  // characters 32 to 126
  if (glyphs.size() < size_t(kPrintable)) Fail(name + ": fewer than 95 glyphs");
  std::vector<Hints> hints;
  for (int i = 0; i < kPrintable && hinted; ++i) hints.push_back(HintsOf(glyphs[i], name, i + 32));
  out << "const StrokeGlyph k" << name << "Glyphs[" << kPrintable << "] = {\n";
  int first = 0, first_key = 0;
  for (int i = 0; i < kPrintable; ++i) {
    const StrokeGlyphData& g = glyphs[i];
    if (g.left < -127 || g.right > 127 || g.right < g.left) Fail(name + ": bad glyph bounds");
    const size_t x_keys = hinted ? hints[i].x_keys.size() : 0;
    const size_t y_keys = hinted ? hints[i].y_keys.size() : 0;
    out << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size() << ", "
        << first_key << ", " << x_keys << ", " << y_keys << "},  // " << i + 32 << "\n";
    first += int(g.points.size());
    first_key += int(x_keys + y_keys);
  }
  if (first > 65535 || first_key > 65535) Fail(name + ": too many points");
  out << "};\n\n";
  out << "const int8_t k" << name << "Points[" << 2 * std::max(first, 1) << "] = {\n";
  int written = 0;
  for (int i = 0; i < kPrintable; ++i) {
    out << "    ";
    for (const auto& [x, y] : glyphs[i].points) out << x << ", " << y << ", ";
    written += int(glyphs[i].points.size());
    out << "// " << i + 32 << "\n";
  }
  if (written == 0) out << "    0, 0,\n";
  out << "};\n\n";
  if (!hinted) return;
  out << "const int8_t k" << name << "Keys[" << std::max(first_key, 1) << "] = {\n";
  for (int i = 0; i < kPrintable; ++i) {
    out << "    ";
    for (const int k : hints[i].x_keys) out << k << ", ";
    for (const int k : hints[i].y_keys) out << k << ", ";
    out << "// " << i + 32 << "\n";
  }
  if (first_key == 0) out << "    0,\n";
  out << "};\n\n";
  out << "const uint8_t k" << name << "PointFlags[" << std::max(first, 1) << "] = {\n";
  for (int i = 0; i < kPrintable; ++i) {
    out << "    ";
    for (const uint8_t f : hints[i].flags) out << int(f) << ", ";
    out << "// " << i + 32 << "\n";
  }
  if (first == 0) out << "    0,\n";
  out << "};\n\n";
}

void WriteStrokeFontRecord(std::ostream& out, const std::string& name, bool hinted) {
  out << "const StrokeFont k" << name << "Strokes = {k" << name << "Glyphs, k" << name
      << "Points, 95, " << kCapTop << ", " << kBaseline << ", " << kDescender << ", "
      << (hinted ? "k" + name + "Keys" : std::string("nullptr")) << ", "
      << (hinted ? "k" + name + "PointFlags" : std::string("nullptr")) << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  for (const char* key : {"--psf8", "--hex16", "--triplex", "--small", "--out"}) {
    if (!args.count(key)) Fail(std::string("missing ") + key);
  }

  const PsfFont psf = ReadPsf(args["--psf8"]);
  if (psf.height < 8) Fail(args["--psf8"] + " is less than 8 rows high");
  std::vector<std::vector<uint8_t>> table8(256, std::vector<uint8_t>(8, 0));
  for (int c = 1; c < 256; ++c) {
    const auto it = psf.by_unicode.find(rw::kCp437Unicode[c]);
    if (it == psf.by_unicode.end()) Fail("8 x 8 font has no glyph for code " + std::to_string(c));
    const std::vector<uint8_t>& rows = psf.glyphs[it->second];
    for (int r = 8; r < psf.height; ++r) {
      if (rows[r] != 0 && !ReachesCellEdge(c)) {
        Fail("8 x 8 glyph for code " + std::to_string(c) + " would lose pixels below row 8");
      }
    }
    for (int r = 0; r < 8; ++r) table8[c][r] = rows[r];
  }

  const auto hex = ReadHex(args["--hex16"]);
  std::vector<std::vector<uint8_t>> table16(256, std::vector<uint8_t>(16, 0));
  for (int c = 1; c < 256; ++c) {
    const auto it = hex.find(rw::kCp437Unicode[c]);
    if (it == hex.end()) Fail("8 x 16 font has no glyph for code " + std::to_string(c));
    table16[c] = it->second;
  }

  const auto triplex = ReadJhf(args["--triplex"]);
  auto small = ReadJhf(args["--small"]);
  FitForFewPixels(small);

  std::ostringstream out;
  out << "// Generated by tools/font_gen.cpp from Debian's font packages (see NOTICE).\n"
         "// Do not edit.\n"
         "#include \"platform/graphics/font_data.h\"\n\n"
         "namespace rw {\n\n";
  WriteBitmapTable(out, "kGlyphs8x8", 8, table8);
  WriteBitmapTable(out, "kGlyphs8x16", 16, table16);
  out << "namespace {\n\n";
  WriteStrokeFont(out, "Triplex", triplex, false);
  WriteStrokeFont(out, "Small", small, true);
  out << "}  // namespace\n\n";
  WriteStrokeFontRecord(out, "Triplex", false);
  WriteStrokeFontRecord(out, "Small", true);
  out << "\n}  // namespace rw\n";

  const std::string path = args["--out"];
  {
    std::ofstream file(path + ".tmp", std::ios::binary);
    file << out.str();
    if (!file) Fail("cannot write " + path);
  }
  if (std::rename((path + ".tmp").c_str(), path.c_str()) != 0) Fail("cannot write " + path);
  return 0;
}
