// The kept page's files on the desktop: the display list replayed with cairo for PDF and
// SVG, and the page's dots as PNG through libpng, one bit a dot. The page's build, which
// has neither library, leaves this file out: web_kept_page_png.cpp writes its PNG.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/graphics/kept_page.h"

namespace rw {

namespace {

using raster::Primitive;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A line pattern as a cairo dash: the on and off runs of its 16 steps, starting with an
// on step that follows an off one, and the offset that puts step 0 where it belongs.
struct Dash {
  std::vector<double> runs;  // in steps
  int first_on = 0;          // the pattern step the runs start at
};
Dash DashOf(uint16_t pattern) {
  auto on = [&](int step) { return raster::PatternOn(pattern, step); };
  Dash d;
  while (d.first_on < 16 && !(on(d.first_on) && !on(d.first_on + 15))) ++d.first_on;
  for (int i = 0; i < 16;) {
    const bool state = on(d.first_on + i);
    int n = 0;
    while (i < 16 && on(d.first_on + i) == state) ++i, ++n;
    d.runs.push_back(n);
  }
  return d;
}

// Each text size's glyphs as a cairo user font, each glyph the strokes it was drawn with,
// from its origin, taken where it was drawn whole: a file then holds each glyph once and
// draws it by reference wherever it stands, where its strokes were repeated at every
// letter before.
class GlyphFonts {
 public:
  explicit GlyphFonts(const raster::DrawRecord& record);
  ~GlyphFonts() {
    for (auto& [size, font] : fonts_) cairo_font_face_destroy(font.face);
  }
  GlyphFonts(const GlyphFonts&) = delete;
  GlyphFonts& operator=(const GlyphFonts&) = delete;

  bool Has(const raster::GlyphMark& m) const {
    const auto font = fonts_.find(m.size);
    return font != fonts_.end() && font->second.glyphs.contains(m.ch);
  }
  cairo_font_face_t* Face(uint32_t size) const { return fonts_.at(size).face; }

  // The fonts are used at this size and their glyphs drawn in dots scaled down to it, so
  // that no rounding at a size of one dot can touch them.
  static constexpr double kFontSize = 16;
  // A glyph stands 1/64 dot right of and below its origin's corner, inside the dot it
  // belongs to: a PDF rasteriser that places a cached glyph at the dot its origin falls
  // in put it a dot up or left when the origin, written in points, came to 381.99999.
  static constexpr double kNudge = 1.0 / 64;

 private:
  // A glyph: its strokes from its origin, and how far the next glyph of a text stands
  // (for readers that find the texts' words by where their letters stand).
  struct Glyph {
    std::vector<Primitive> strokes;
    int64_t advance = 0;
  };
  using Glyphs = std::map<unsigned long, Glyph>;
  struct Font {
    Glyphs glyphs;
    cairo_font_face_t* face = nullptr;
  };
  static cairo_status_t RenderGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                                    cairo_text_extents_t* extents);
  static inline const cairo_user_data_key_t kGlyphsKey{};

  std::map<uint32_t, Font> fonts_;
};

// Replays a display list on a cairo context whose unit is one page dot.
class Replay {
 public:
  // With spaces, a text's spaces are shown as glyphs that draw nothing, for a file that
  // keeps the characters of its texts.
  explicit Replay(cairo_t* cr, bool with_spaces = false) : cr_(cr), with_spaces_(with_spaces) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  }

  // The record's shapes; a glyph drawn whole is shown from its text size's font (see
  // GlyphFonts), the others as their strokes. Shapes of one colour that follow each other
  // make one picture whatever their order, so each such run is drawn a style at a time,
  // in as few paths as it has styles; where the colour changes the order is kept.
  void Draw(const raster::DrawRecord& record, const GlyphFonts* fonts) {
    const std::vector<Primitive>& shapes = record.primitives;
    for (size_t from = 0; from < shapes.size();) {
      size_t to = from + 1;
      while (to < shapes.size() && (shapes[to].ink != 0) == (shapes[from].ink != 0)) ++to;
      // A first pass finds the run's styles, each later one draws one of them; past
      // kMostPasses, a last pass draws the rest in order, so that the passes stay few.
      collecting_ = true;
      styles_.clear();
      more_styles_ = false;
      DrawRange(record, fonts, from, to);
      collecting_ = false;
      for (const Style& style : styles_) {
        only_ = &style;
        DrawRange(record, fonts, from, to);
      }
      only_ = nullptr;
      if (more_styles_) {
        the_rest_ = true;
        DrawRange(record, fonts, from, to);
        the_rest_ = false;
      }
      from = to;
    }
    Flush();
  }

  // Shapes alone, unclipped: a glyph of the fonts, drawn from its origin.
  void DrawGlyph(const std::vector<Primitive>& strokes) {
    in_glyph_ = true;
    for (const Primitive& p : strokes) Add(p);
    Flush();
  }

 private:
  struct Style {
    bool fill = false;
    bool ink = false;
    int width = 1;
    int64_t clip[4] = {0, 0, -1, -1};
    bool glyphs = false;  // a run of glyphs of this text size
    uint32_t glyph_size = 0;
    // A dashed stroke's pattern (solid when 0xFFFF), its steps' length and the offset
    // that puts its step 0 where it belongs. Dashes start again at every piece of a path,
    // so strokes of one dash can share one.
    uint16_t pattern = 0xFFFF;
    double step = 1;
    int64_t dash_offset = 0;
    bool operator==(const Style&) const = default;
  };

  static Style StyleOf(const Primitive& p, bool fill) {
    return Style{
        fill, p.ink != 0, 2 * p.half_width + 1, {p.clip_x1, p.clip_y1, p.clip_x2, p.clip_y2}};
  }

  // Starts a path of this style, or goes on with the one under way when it matches.
  // Shapes from to to - 1, in order.
  void DrawRange(const raster::DrawRecord& record, const GlyphFonts* fonts, size_t from,
                 size_t to) {
    const std::vector<raster::GlyphMark>& glyphs = record.glyphs;
    auto next_glyph =
        std::lower_bound(glyphs.begin(), glyphs.end(), from,
                         [](const raster::GlyphMark& m, size_t at) { return m.first < at; });
    std::vector<const raster::GlyphMark*> spaces;  // before the glyph at i
    for (size_t i = from; i < to; ++i) {
      // Glyphs that kept no strokes (a space, or one wholly clipped) mark no shape; a
      // text's spaces go with the glyph after them, where the file keeps characters.
      spaces.clear();
      while (fonts != nullptr && next_glyph != glyphs.end() &&
             (next_glyph->first < i || next_glyph->count == 0)) {
        if (with_spaces_ && next_glyph->first == i && next_glyph->ch == ' ' &&
            fonts->Has(*next_glyph))
          spaces.push_back(&*next_glyph);
        ++next_glyph;
      }
      if (fonts != nullptr && next_glyph != glyphs.end() && next_glyph->first == i) {
        const raster::GlyphMark& mark = *next_glyph++;
        if (mark.whole && i + mark.count <= to && fonts->Has(mark)) {
          for (const raster::GlyphMark* space : spaces) {
            ShowGlyph(*space, record.primitives[i], *fonts);
          }
          ShowGlyph(mark, record.primitives[i], *fonts);
          i += mark.count - 1;
          continue;
        }
      }
      Add(record.primitives[i]);
    }
  }

  // Starts a path of this style, or goes on with the one under way when it matches; false
  // when this pass does not draw that style, and the shape is to be left out.
  bool Use(const Style& s) {
    if (collecting_) {
      if (std::find(styles_.begin(), styles_.end(), s) != styles_.end()) return false;
      if (styles_.size() < kMostPasses) {
        styles_.push_back(s);
      } else {
        more_styles_ = true;
      }
      return false;
    }
    if (only_ != nullptr && !(s == *only_)) return false;
    if (the_rest_ && std::find(styles_.begin(), styles_.end(), s) != styles_.end()) return false;
    if (open_ && s == style_) return true;
    Flush();
    style_ = s;
    open_ = true;
    // A glyph's own drawing takes its colour and clip from where it is shown.
    if (in_glyph_) {
      cairo_set_line_width(cr_, s.width);
      return true;
    }
    if (!clipped_ || !std::equal(std::begin(s.clip), std::end(s.clip), std::begin(clip_))) {
      cairo_reset_clip(cr_);
      cairo_rectangle(cr_, double(s.clip[0]), double(s.clip[1]),
                      double(std::max<int64_t>(0, s.clip[2] - s.clip[0] + 1)),
                      double(std::max<int64_t>(0, s.clip[3] - s.clip[1] + 1)));
      cairo_clip(cr_);
      std::copy(std::begin(s.clip), std::end(s.clip), std::begin(clip_));
      clipped_ = true;
    }
    // Colour 0 is blank paper: what it draws takes ink away.
    const double level = s.ink ? 0.0 : 1.0;
    cairo_set_source_rgb(cr_, level, level, level);
    cairo_set_line_width(cr_, s.width);
    if (s.pattern == 0xFFFF) {
      cairo_set_dash(cr_, nullptr, 0, 0);
    } else {
      const Dash dash = DashOf(s.pattern);
      std::vector<double> lengths;
      for (double run : dash.runs) lengths.push_back(run * s.step);
      const int64_t offset = ((s.dash_offset - dash.first_on) % 16 + 16) % 16;
      cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()),
                     double(offset) * s.step);
    }
    if (s.glyphs) {
      cairo_set_font_face(cr_, fonts_->Face(s.glyph_size));
      cairo_set_font_size(cr_, GlyphFonts::kFontSize);
    }
    return true;
  }

  void Flush() {
    if (!open_) return;
    if (style_.glyphs) {
      // With the characters beside the glyphs, a reader can find and copy the texts.
      std::string text;
      std::vector<cairo_text_cluster_t> clusters;
      for (const cairo_glyph_t& glyph : run_) {
        const std::string ch = Utf8FromCp437(std::string(1, static_cast<char>(glyph.index)));
        text += ch;
        clusters.push_back({static_cast<int>(ch.size()), 1});
      }
      cairo_show_text_glyphs(cr_, text.data(), static_cast<int>(text.size()), run_.data(),
                             static_cast<int>(run_.size()), clusters.data(),
                             static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
      run_.clear();
    } else if (style_.fill) {
      cairo_fill(cr_);
    } else {
      cairo_stroke(cr_);
    }
    open_ = false;
  }

  // A stroke from (x1, y1) to (x2, y2), the path's ends, whose steps are `step` long and
  // whose first step is step `phase` of the pattern.
  void Stroke(const Primitive& p, double x1, double y1, double x2, double y2, double step,
              int64_t phase) {
    if (p.pattern == 0) return;
    Style s = StyleOf(p, false);
    if (p.pattern != 0xFFFF) {
      s.pattern = p.pattern;
      s.step = step;
      s.dash_offset = ((phase % 16) + 16) % 16;
    }
    if (in_glyph_ && p.pattern == 0xFFFF) {
      Quad(p, x1, y1, x2, y2);
      return;
    }
    if (!Use(s)) return;
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
  }

  // A thin solid stroke as the area it covers, turning as cairo_rectangle turns.
  void Quad(const Primitive& p, double x1, double y1, double x2, double y2) {
    if (!Use(StyleOf(p, true))) return;
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length == 0) return;
    double nx = -(y2 - y1) / length * 0.5, ny = (x2 - x1) / length * 0.5;
    // Clockwise as seen (y down): the second corner is right of the first edge's way.
    double ax = x1 - nx, ay = y1 - ny, bx = x2 - nx, by = y2 - ny;
    double cx = x2 + nx, cy = y2 + ny, dx = x1 + nx, dy = y1 + ny;
    if ((bx - ax) * (cy - by) - (by - ay) * (cx - bx) < 0) {
      std::swap(ax, dx), std::swap(ay, dy), std::swap(bx, cx), std::swap(by, cy);
    }
    cairo_move_to(cr_, ax, ay);
    cairo_line_to(cr_, bx, by);
    cairo_line_to(cr_, cx, cy);
    cairo_line_to(cr_, dx, dy);
    cairo_close_path(cr_);
  }

  // A thin line of no length (a glyph's dot): a stroke a dot long covers its square and
  // goes on with the thin lines' path, where a fill would break it. Thick ones and lone
  // points stay boxes: drawn as strokes, they made the calibration square measure a dot
  // long in a rasteriser, which may widen a stroke's edges.
  void Dot(const Primitive& p) {
    if (in_glyph_) {
      Quad(p, double(p.x1), p.y1 + 0.5, p.x1 + 1.0, p.y1 + 0.5);
      return;
    }
    if (!Use(StyleOf(p, false))) return;
    cairo_move_to(cr_, double(p.x1), p.y1 + 0.5);
    cairo_line_to(cr_, p.x1 + 1.0, p.y1 + 0.5);
  }

  // A line's dots are the steps along its longer axis; its stroke covers each step's
  // square, half a step beyond either end's centre.
  void Line(const Primitive& p) {
    const double dx = double(p.x2 - p.x1), dy = double(p.y2 - p.y1);
    const double steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
      if (!raster::PatternOn(p.pattern, 0)) return;
      if (p.half_width == 0) {
        Dot(p);
      } else {
        if (!Use(StyleOf(p, true))) return;
        cairo_rectangle(cr_, double(p.x1), double(p.y1 - p.half_width), 1.0,
                        2.0 * p.half_width + 1);
      }
      return;
    }
    const double length = std::hypot(dx, dy), step = length / steps;
    const double ux = dx / length * step / 2, uy = dy / length * step / 2;
    Stroke(p, p.x1 + 0.5 - ux, p.y1 + 0.5 - uy, p.x2 + 0.5 + ux, p.y2 + 0.5 + uy, step, 0);
  }

  void Rectangle(const Primitive& p) {
    const int64_t hw = p.half_width;
    const int64_t left = std::min(p.x1, p.x2), right = std::max(p.x1, p.x2);
    const int64_t top = std::min(p.y1, p.y2), bottom = std::max(p.y1, p.y2);
    if (p.pattern == 0xFFFF) {
      if (!Use(StyleOf(p, false))) return;
      cairo_rectangle(cr_, left + 0.5, top + 0.5, double(right - left), double(bottom - top));
      return;
    }
    // The pattern runs along the top and bottom from the left and down the sides from
    // the top, as the page draws it.
    const double width = 2.0 * hw + 1;
    for (const int64_t y : {top, bottom}) {
      Stroke(p, double(left - hw), y + 0.5, double(right + hw + 1), y + 0.5, 1.0, 0);
    }
    for (const int64_t x : {left, right}) {
      Stroke(p, x + 0.5, double(top + hw + 1), x + 0.5, double(bottom - hw), 1.0, int64_t(width));
    }
  }

  void Ellipse(const Primitive& p) {
    if (p.pattern == 0 || !Use(StyleOf(p, false))) return;
    const double kPi = 3.14159265358979;
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, p.x1 + 0.5, p.y1 + 0.5);
    cairo_scale(cr_, std::max(double(p.x2), 0.5), std::max(double(p.y2), 0.5));
    // Degrees run counter-clockwise as seen, clockwise in cairo's y-down space.
    if (std::abs(p.end - p.start) >= 360) {
      cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    } else {
      cairo_arc_negative(cr_, 0, 0, 1, -p.start * kPi / 180, -p.end * kPi / 180);
    }
    cairo_restore(cr_);
  }

  void Box(const Primitive& p, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (!Use(StyleOf(p, true))) return;
    cairo_rectangle(cr_, double(std::min(x1, x2)), double(std::min(y1, y2)),
                    double(std::abs(x2 - x1) + 1), double(std::abs(y2 - y1) + 1));
  }

  void Add(const Primitive& p) {
    switch (p.kind) {
      case Primitive::Kind::Point:
        Box(p, p.x1, p.y1, p.x1, p.y1);
        break;
      case Primitive::Kind::Line:
        Line(p);
        break;
      case Primitive::Kind::Span: {
        const int64_t xa = std::min(p.x1, p.x2), xb = std::max(p.x1, p.x2);
        if (p.pattern == 0xFFFF) {
          Box(p, xa, p.y1, xb, p.y1);
        } else {
          Stroke(p, double(xa), p.y1 + 0.5, double(xb + 1), p.y1 + 0.5, 1.0, xa - p.start);
        }
        break;
      }
      case Primitive::Kind::Rectangle:
        Rectangle(p);
        break;
      case Primitive::Kind::Ellipse:
        Ellipse(p);
        break;
      case Primitive::Kind::FillSpan:
      case Primitive::Kind::FillRect:
        Box(p, p.x1, p.y1, p.x2, p.y2);
        break;
      case Primitive::Kind::FillEllipse:
        if (!Use(StyleOf(p, true))) break;
        cairo_new_sub_path(cr_);
        cairo_save(cr_);
        cairo_translate(cr_, p.x1 + 0.5, p.y1 + 0.5);
        cairo_scale(cr_, p.x2 + 0.5, p.y2 + 0.5);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * 3.14159265358979);
        cairo_restore(cr_);
        break;
    }
  }

  // Adds a glyph drawn whole to the run of glyphs under way.
  void ShowGlyph(const raster::GlyphMark& m, const Primitive& first, const GlyphFonts& fonts) {
    fonts_ = &fonts;
    Style s = StyleOf(first, false);
    s.width = 1;
    s.glyphs = true;
    s.glyph_size = m.size;
    if (!Use(s)) return;
    run_.push_back({m.ch, double(m.x) + GlyphFonts::kNudge, double(m.y) + GlyphFonts::kNudge});
  }

  cairo_t* cr_;
  Style style_;
  bool open_ = false;
  bool clipped_ = false;
  int64_t clip_[4] = {0, 0, -1, -1};  // the clip in force
  bool in_glyph_ = false;             // drawing a glyph of the fonts
  bool with_spaces_ = false;          // the file keeps characters: spaces are glyphs too
  bool collecting_ = false;           // finding the styles of a run, drawing nothing
  std::vector<Style> styles_;         // those styles, in the order first met
  const Style* only_ = nullptr;       // the one style a pass draws
  bool more_styles_ = false;          // the run has more styles than passes
  bool the_rest_ = false;             // drawing those, in order
  static constexpr size_t kMostPasses = 16;
  const GlyphFonts* fonts_ = nullptr;
  std::vector<cairo_glyph_t> run_;  // the glyphs of the run under way
};

GlyphFonts::GlyphFonts(const raster::DrawRecord& record) {
  for (const raster::GlyphMark& m : record.glyphs) {
    // A space draws nothing; it is a glyph only for the characters a PDF keeps.
    if (m.ch == ' ' && m.count == 0) {
      fonts_[m.size].glyphs.try_emplace(m.ch);
      continue;
    }
    if (!m.whole || m.count == 0 || m.first + m.count > record.primitives.size()) continue;
    Font& font = fonts_[m.size];
    auto [glyph, added] = font.glyphs.try_emplace(m.ch);
    if (!added) continue;
    for (size_t i = m.first; i < m.first + m.count; ++i) {
      Primitive p = record.primitives[i];
      p.x1 -= m.x, p.x2 -= m.x, p.y1 -= m.y, p.y2 -= m.y;
      // Only a shape's own drawing reads its clip, which a glyph drawn whole never meets.
      p.clip_x1 = p.clip_y1 = INT64_MIN / 4, p.clip_x2 = p.clip_y2 = INT64_MAX / 4;
      glyph->second.strokes.push_back(p);
    }
  }
  // A glyph's advance is the least step from it to a glyph after it on its row: the next
  // letter of its text, never a text that starts further on.
  const std::vector<raster::GlyphMark>& marks = record.glyphs;
  for (size_t i = 0; i + 1 < marks.size(); ++i) {
    const raster::GlyphMark &m = marks[i], &next = marks[i + 1];
    const int64_t step = next.x - m.x;
    if (next.y != m.y || next.size != m.size || step <= 0) continue;
    const auto font = fonts_.find(m.size);
    if (font == fonts_.end()) continue;
    const auto glyph = font->second.glyphs.find(m.ch);
    if (glyph == font->second.glyphs.end()) continue;
    int64_t& advance = glyph->second.advance;
    if (advance == 0 || step < advance) advance = step;
  }
  for (auto& [size, font] : fonts_) {
    font.face = cairo_user_font_face_create();
    cairo_user_font_face_set_render_glyph_func(font.face, RenderGlyph);
    cairo_font_face_set_user_data(font.face, &kGlyphsKey, &font.glyphs, nullptr);
  }
}

cairo_status_t GlyphFonts::RenderGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                                       cairo_text_extents_t* extents) {
  const auto* glyphs = static_cast<const Glyphs*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kGlyphsKey));
  const auto found = glyphs->find(glyph);
  if (found == glyphs->end()) return CAIRO_STATUS_SUCCESS;
  extents->x_advance = double(found->second.advance) / kFontSize;
  cairo_scale(cr, 1 / kFontSize, 1 / kFontSize);
  Replay(cr).DrawGlyph(found->second.strokes);
  return CAIRO_STATUS_SUCCESS;
}

// A vector surface of that size in points whose file goes into bytes, with the title.
using VectorSurface = cairo_surface_t* (*)(std::string& bytes, double width, double height,
                                           const std::string& title);

cairo_surface_t* PdfSurface(std::string& bytes, double width, double height,
                            const std::string& title) {
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
  if (!title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Roomwise");
  return surface;
}

cairo_surface_t* SvgSurface(std::string& bytes, double width, double height, const std::string&) {
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
  return surface;
}

// The text with XML's five special characters written as entities.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// cairo's SVG has no metadata of its own: the title and creator go in as the root
// element's first children, where viewers look for them.
void AddSvgMetadata(std::string& svg, const std::string& title) {
  const size_t root = svg.find("<svg");
  const size_t end = root == svg.npos ? svg.npos : svg.find('>', root);
  if (end == svg.npos) return;
  std::string metadata = "\n<!-- Creator: Roomwise -->";
  if (!title.empty()) metadata += "\n<title>" + XmlEscaped(title) + "</title>";
  svg.insert(end + 1, metadata);
}

// The page as shapes on a vector surface of its size in points. With characters (a PDF)
// the texts keep them beside their glyphs, so that they can be found; an SVG's glyphs are
// shapes alone.
std::string EncodeVector(const KeptPage& page, VectorSurface make_surface, bool characters) {
  std::string bytes;
  const double points_per_dot = 72.0 / page.dpi;
  const double width = page.page.width * points_per_dot, height = page.page.height * points_per_dot;
  cairo_surface_t* surface = make_surface(bytes, width, height, page.title);
  cairo_t* cr = cairo_create(surface);
  // Blank paper first, so that a viewer's background does not show through.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, points_per_dot, points_per_dot);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  GlyphFonts fonts(page.shapes);
  Replay(cr, characters).Draw(page.shapes, &fonts);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !finished) bytes.clear();
  return bytes;
}

void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// What libpng is to write; kept in one place so that its error jump clobbers nothing.
struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string* bytes = nullptr;
  const uint8_t* rows = nullptr;
  size_t row_bytes = 0;
  int width = 0, height = 0, bit_depth = 8, dpi = 0;
};

bool RunPngJob(PngJob* job) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_set_write_fn(job->png, job->bytes, AppendPngBytes, FlushNothing);
  png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(job->width),
               static_cast<png_uint_32>(job->height), job->bit_depth, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (job->dpi > 0) {
    const auto per_metre = static_cast<png_uint_32>(std::lround(job->dpi / 0.0254));
    png_set_pHYs(job->png, job->info, per_metre, per_metre, PNG_RESOLUTION_METER);
  }
  // Two-colour rows gain nothing from filtering, and trying each filter costs time.
  if (job->bit_depth == 1) png_set_filter(job->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Deflate's level 3 against its default 6: the heavy plan's page in 9.5 ms where it took
  // 14, for 55 KB where it took 51.
  png_set_compression_level(job->png, 3);
  png_write_info(job->png, job->info);
  for (int y = 0; y < job->height; ++y) {
    png_write_row(job->png, job->rows + static_cast<size_t>(y) * job->row_bytes);
  }
  png_write_end(job->png, nullptr);
  return true;
}

// Grey rows of bit_depth bits a sample, row_bytes apart, as PNG bytes; empty on failure.
std::string GreyPngBytes(const uint8_t* rows, size_t row_bytes, int width, int height,
                         int bit_depth, int dpi) {
  std::string bytes;
  PngJob job{nullptr, nullptr, &bytes, rows, row_bytes, width, height, bit_depth, dpi};
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (job.png == nullptr) return {};
  job.info = png_create_info_struct(job.png);
  const bool written = job.info != nullptr && width > 0 && height > 0 && RunPngJob(&job);
  png_destroy_write_struct(&job.png, &job.info);
  if (!written) bytes.clear();
  return bytes;
}

// The page's dots, black ink on white paper, one bit each (1 is paper).
std::string EncodePng(const Surface& page, int dpi) {
  const size_t row_bytes = (static_cast<size_t>(page.width) + 7) / 8;
  std::vector<uint8_t> rows(row_bytes * static_cast<size_t>(std::max(page.height, 0)), 0);
  for (int y = 0; y < page.height; ++y) {
    const uint8_t* dots = page.page_pixels.data() + static_cast<size_t>(y) * page.width;
    uint8_t* row = rows.data() + static_cast<size_t>(y) * row_bytes;
    int x = 0;
    for (; x + 8 <= page.width; x += 8) {
      unsigned bits = 0;
      for (int i = 0; i < 8; ++i) bits = (bits << 1) | (dots[x + i] == 0);
      row[x >> 3] = static_cast<uint8_t>(bits);
    }
    for (; x < page.width; ++x) {
      if (dots[x] == 0) row[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
    }
  }
  return GreyPngBytes(rows.data(), row_bytes, page.width, page.height, 1, dpi);
}
}  // namespace

std::string KeptPagePdf(const KeptPage& page) { return EncodeVector(page, PdfSurface, true); }

std::string KeptPageSvg(const KeptPage& page) {
  std::string svg = EncodeVector(page, SvgSurface, false);
  AddSvgMetadata(svg, page.title);
  return svg;
}

std::string KeptPagePng(const KeptPage& page) { return EncodePng(page.page, page.dpi); }

std::string GreyPng(std::span<const uint8_t> grey, int width, int height) {
  if (width <= 0 || height <= 0 || grey.size() < static_cast<size_t>(width) * height) return {};
  return GreyPngBytes(grey.data(), static_cast<size_t>(width), width, height, 8, 0);
}

}  // namespace rw
