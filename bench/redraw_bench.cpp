// The full redraw on the fixed plans (tests/support/benchmark_plans.h): the drawing area
// cleared and the program's own redraw run, as every tool, prompt and file command ends.
// In the same loop, interleaved so that all see the same machine, the references (their
// build and why each is fair: bench/README.md):
// - cairo drawing the same geometry (every primitive the redraw drew, recorded once:
//   lines 1 or 3 wide, dotted ones dashed) on a 640 x 480 image surface without
//   antialiasing, strokes of one style batched into one path as a careful cairo program
//   would; texts as glyphs of a cairo user font made of the same strokes, shown with
//   cairo_show_glyphs, so cairo draws each glyph once and then its cached pixels, as the
//   program does (cairo_ms); and, beside it, the texts as their stroke segments
//   (cairo_strokes_ms). Built only where cairo is found;
// - a tight loop of as many one-byte stores as the redraw sets pixels, the clear's among
//   them, made in sequence through the framebuffer (stores_ms): the limit for a redraw
//   that set each pixel with a store of its own; and, beside it, the same stores striding
//   7,919 bytes apart, each missing the cache (strided_stores_ms).
// The reported time is the redraw's; the counters give the references and the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/screen_layout.h"
#include "platform/graphics/graphics_raster.h"
#include "platform/graphics/palette.h"
#include "session/plan_view.h"
#include "tests/support/benchmark_plans.h"
#include "tests/support/drawing_screen.h"

#ifdef ROOMWISE_HAVE_CAIRO
#include <cairo.h>
#endif

namespace rw {
namespace {

using Clock = std::chrono::steady_clock;
using raster::Primitive;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The pixels one primitive sets: drawn alone in ink 1 on a blank scratch surface and
// counted inside its bounds, which are blanked again for the next.
int64_t PixelsOf(const Primitive& p, std::vector<uint8_t>& scratch) {
  raster::Canvas c;
  c.pixels = scratch.data();
  c.width = kScreenWidth;
  c.ink = 1;
  int64_t x1 = std::min(p.x1, p.x2), x2 = std::max(p.x1, p.x2);
  int64_t y1 = std::min(p.y1, p.y2), y2 = std::max(p.y1, p.y2);
  raster::DrawAgain(c, p);
  if (p.kind == Primitive::Kind::Ellipse || p.kind == Primitive::Kind::FillEllipse) {
    x1 = p.x1 - p.x2, x2 = p.x1 + p.x2, y1 = p.y1 - p.y2, y2 = p.y1 + p.y2;
  }
  x1 = std::max(x1 - p.half_width, p.clip_x1), x2 = std::min(x2 + p.half_width, p.clip_x2);
  y1 = std::max(y1 - p.half_width, p.clip_y1), y2 = std::min(y2 + p.half_width, p.clip_y2);
  int64_t n = 0;
  for (int64_t y = y1; y <= y2; ++y) {
    for (int64_t x = x1; x <= x2; ++x) {
      n += scratch[y * kScreenWidth + x];
      scratch[y * kScreenWidth + x] = 0;
    }
  }
  return n;
}

// A plan on the drawing screen, with what its redraw draws recorded once.
struct RedrawRig {
  explicit RedrawRig(const PlanStore& plan) {
    s.p.plan = plan;
    raster::DrawRecord record;
    s.p.gfx.record = &record;
    ClearAndRedraw(s.p);
    s.p.gfx.record = nullptr;
    // The plan's geometry: what is drawn in the drawing area. The line-type pane's samples
    // are status, not plan, and how often the redraw paints them is its own business.
    // A point that only starts the line after it (every stroke of a glyph begins so) is
    // part of that line.
    const std::vector<Primitive>& all = record.primitives;
    std::vector<size_t> kept_before(all.size() + 1, 0);  // primitives kept before each
    for (size_t i = 0; i < all.size(); ++i) {
      kept_before[i] = primitives.size();
      const Primitive& p = all[i];
      if (p.clip_y1 > kDrawingArea.y2) continue;
      if (p.kind == Primitive::Kind::Point && i + 1 < all.size()) {
        const Primitive& next = all[i + 1];
        if (next.kind == Primitive::Kind::Line && next.x1 == p.x1 && next.y1 == p.y1 &&
            next.ink == p.ink && next.clip_x1 == p.clip_x1 && next.clip_y1 == p.clip_y1) {
          continue;
        }
      }
      primitives.push_back(p);
    }
    kept_before[all.size()] = primitives.size();
    // The glyphs among them, and each glyph's strokes from its origin, taken where it was
    // drawn whole.
    for (const raster::GlyphMark& m : record.glyphs) {
      const Glyph g{kept_before[m.first], kept_before[m.first + m.count], m.ch, m.x, m.y, m.size};
      if (g.first == g.end) continue;
      glyphs.push_back(g);
      auto& strokes = glyph_strokes[m.size][m.ch];
      if (!m.whole || !strokes.empty()) continue;
      for (size_t i = g.first; i < g.end; ++i) {
        Primitive p = primitives[i];
        p.x1 -= m.x, p.x2 -= m.x, p.y1 -= m.y, p.y2 -= m.y;
        strokes.push_back(p);
      }
    }
    std::vector<uint8_t> scratch(kScreenWidth * kScreenHeight, 0);
    for (const Primitive& p : primitives) pixels += PixelsOf(p, scratch);
  }

  void Redraw() { ClearAndRedraw(s.p); }

  // A glyph: primitives first to end - 1, drawn from its origin (x, y).
  struct Glyph {
    size_t first, end;
    unsigned char ch;
    int64_t x, y;
    uint32_t size;
  };

  DrawingScreen s;
  std::vector<Primitive> primitives;
  std::vector<Glyph> glyphs;  // in the order of their primitives
  // The strokes of each glyph of each text size, from its origin; empty for a glyph never
  // drawn whole.
  std::map<uint32_t, std::map<unsigned long, std::vector<Primitive>>> glyph_strokes;
  int64_t pixels = 0;
};

// The fair limit: one byte stored per pixel, in sequence through the framebuffer. Each
// store is a byte of its own (volatile, so the compiler cannot widen them into a block
// fill), four to a turn of the loop so that the loop itself costs next to nothing. A
// function of its own on a 64-byte boundary, its loop too: inlined where the build
// happened to put it, the same loop took 20 to 27% more or less time from one build to
// the next, which moved every ratio to it.
__attribute__((noinline, aligned(64), optimize("align-loops=64"))) void StorePixels(
    uint8_t* pixels, int64_t count) {
  constexpr int64_t kSize = kScreenWidth * kScreenHeight;
  volatile uint8_t* const out = pixels;
  for (int64_t done = 0; done < count;) {
    const int64_t n = std::min(count - done, kSize);
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
      out[i] = static_cast<uint8_t>(i);
      out[i + 1] = static_cast<uint8_t>(i + 1);
      out[i + 2] = static_cast<uint8_t>(i + 2);
      out[i + 3] = static_cast<uint8_t>(i + 3);
    }
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(i);
    done += n;
  }
}

// The same stores striding through the framebuffer: every one misses the cache.
void StorePixelsStrided(uint8_t* pixels, int64_t count) {
  constexpr uint32_t kSize = kScreenWidth * kScreenHeight;
  constexpr uint32_t kStride = 7919;  // prime, so every pixel is reached
  uint32_t at = 0;
  for (int64_t i = 0; i < count; ++i) {
    pixels[at] = static_cast<uint8_t>(i);
    at += kStride;
    if (at >= kSize) at -= kSize;
  }
}

#ifdef ROOMWISE_HAVE_CAIRO
// The recorded primitives drawn with cairo, consecutive ones of one style in one path;
// with glyphs, each glyph of a text is shown from a user font of its text size whose
// glyphs are drawn from their strokes once and then come from cairo's glyph cache.
class CairoReplay {
 public:
  CairoReplay(const RedrawRig& rig, bool glyphs) : rig_(rig), glyphs_(glyphs) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    for (const auto& [size, strokes] : rig.glyph_strokes) {
      cairo_font_face_t* face = cairo_user_font_face_create();
      cairo_user_font_face_set_render_glyph_func(face, RenderGlyph);
      cairo_font_face_set_user_data(face, &kStrokesKey, const_cast<GlyphStrokes*>(&strokes),
                                    nullptr);
      faces_[size] = face;
    }
  }
  ~CairoReplay() {
    cairo_destroy(cr_);
    for (const auto& [size, face] : faces_) cairo_font_face_destroy(face);
    cairo_surface_destroy(surface_);
  }
  CairoReplay(const CairoReplay&) = delete;
  CairoReplay& operator=(const CairoReplay&) = delete;

  void Draw() {
    const std::vector<Primitive>& primitives = rig_.primitives;
    size_t next_glyph = 0;
    for (size_t i = 0; i < primitives.size(); ++i) {
      if (glyphs_ && next_glyph < rig_.glyphs.size() && rig_.glyphs[next_glyph].first == i) {
        const RedrawRig::Glyph& glyph = rig_.glyphs[next_glyph++];
        if (Show(glyph)) {
          i = glyph.end - 1;
          continue;
        }
      }
      Add(primitives[i]);
    }
    Flush();
    cairo_surface_flush(surface_);
  }

 private:
  using GlyphStrokes = std::map<unsigned long, std::vector<Primitive>>;
  static inline const cairo_user_data_key_t kStrokesKey{};

  // The user fonts are used at this size, and their glyphs drawn in pixels scaled down to
  // it: cairo 1.16 draws a glyph of a font of size 1 as a single pixel.
  static constexpr double kFontSize = 16;

  // A point, or a line of no length (a glyph's dot): drawn as its pixel's square, since
  // cairo draws no cap on a stroke of no length without antialiasing.
  static bool IsPoint(const Primitive& p) {
    return p.kind == Primitive::Kind::Point ||
           (p.kind == Primitive::Kind::Line && p.x1 == p.x2 && p.y1 == p.y2);
  }

  // A glyph of the user font: its strokes, from its origin, one pixel wide.
  static cairo_status_t RenderGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                                    cairo_text_extents_t*) {
    const auto* strokes = static_cast<const GlyphStrokes*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kStrokesKey));
    const auto found = strokes->find(glyph);
    if (found == strokes->end()) return CAIRO_STATUS_SUCCESS;
    cairo_scale(cr, 1 / kFontSize, 1 / kFontSize);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (const Primitive& p : found->second) {
      if (!IsPoint(p)) {
        cairo_move_to(cr, p.x1 + 0.5, p.y1 + 0.5);
        cairo_line_to(cr, p.x2 + 0.5, p.y2 + 0.5);
      }
    }
    cairo_stroke(cr);
    for (const Primitive& p : found->second) {
      if (IsPoint(p)) cairo_rectangle(cr, double(p.x1), double(p.y1), 1, 1);
    }
    cairo_fill(cr);
    return CAIRO_STATUS_SUCCESS;
  }

  struct Style {
    bool fill = false;
    uint8_t ink = 0;
    int width = 1;
    uint16_t pattern = 0xFFFF;
    int64_t clip[4] = {0, 0, -1, -1};
    uint32_t glyph_size = 0;  // a run of glyphs of this text size; 0 for strokes and fills
    bool operator==(const Style&) const = default;
  };

  // Adds a glyph to the run of glyphs shown next; false when it was never drawn whole, so
  // that the user font has no strokes for it and it is drawn as its strokes.
  bool Show(const RedrawRig::Glyph& glyph) {
    const GlyphStrokes& strokes = rig_.glyph_strokes.at(glyph.size);
    const auto found = strokes.find(glyph.ch);
    if (found == strokes.end() || found->second.empty()) return false;
    const Primitive& p = rig_.primitives[glyph.first];
    Style s;
    s.ink = p.ink;
    s.clip[0] = p.clip_x1, s.clip[1] = p.clip_y1, s.clip[2] = p.clip_x2, s.clip[3] = p.clip_y2;
    s.glyph_size = glyph.size;
    Use(s);
    run_.push_back({glyph.ch, double(glyph.x), double(glyph.y)});
    last_x_ = last_y_ = INT64_MIN;
    return true;
  }

  void Use(const Style& s) {
    // A path of many pieces costs cairo more than the same pieces in a few paths.
    if (in_path_ && s == style_ && ++pieces_ < kPiecesPerPath) return;
    pieces_ = 0;
    Flush();
    if (!in_path_ || s.clip[0] != style_.clip[0] || s.clip[1] != style_.clip[1] ||
        s.clip[2] != style_.clip[2] || s.clip[3] != style_.clip[3]) {
      cairo_reset_clip(cr_);
      cairo_rectangle(cr_, double(s.clip[0]), double(s.clip[1]), double(s.clip[2] - s.clip[0] + 1),
                      double(s.clip[3] - s.clip[1] + 1));
      cairo_clip(cr_);
    }
    const Rgb rgb = ShownColour(s.ink, kDrawingBackground);
    cairo_set_source_rgb(cr_, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
    cairo_set_line_width(cr_, s.width);
    if (s.glyph_size != 0) {
      cairo_set_font_face(cr_, faces_.at(s.glyph_size));
      cairo_set_font_size(cr_, kFontSize);
    }
    if (s.pattern == 0xFFFF) {
      cairo_set_dash(cr_, nullptr, 0, 0);
    } else {
      const double dashes[] = {2, 2};  // the dotted pattern, two on and two off
      cairo_set_dash(cr_, dashes, 2, 0);
    }
    style_ = s;
    in_path_ = true;
  }

  void Flush() {
    if (!in_path_) return;
    if (style_.glyph_size != 0) {
      cairo_show_glyphs(cr_, run_.data(), static_cast<int>(run_.size()));
      run_.clear();
    } else if (style_.fill) {
      cairo_fill(cr_);
    } else {
      cairo_stroke(cr_);
    }
  }

  void Add(const Primitive& p) {
    Style s;
    s.ink = p.ink;
    s.width = 2 * p.half_width + 1;
    s.pattern = p.pattern;
    s.clip[0] = p.clip_x1, s.clip[1] = p.clip_y1, s.clip[2] = p.clip_x2, s.clip[3] = p.clip_y2;
    const double x1 = p.x1 + 0.5, y1 = p.y1 + 0.5, x2 = p.x2 + 0.5, y2 = p.y2 + 0.5;
    switch (p.kind) {
      case Primitive::Kind::Point:
        s.pattern = 0xFFFF;
        Use(s);
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x1, y1);
        break;
      case Primitive::Kind::Line: {
        // A stroke that goes on from where the last one ended is one polyline, as the
        // segments of a glyph's stroke are.
        const bool goes_on = in_path_ && s == style_ && p.x1 == last_x_ && p.y1 == last_y_;
        Use(s);
        if (!goes_on || pieces_ == 0) cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        last_x_ = p.x2, last_y_ = p.y2;
        return;
      }
      case Primitive::Kind::Rectangle:
        Use(s);
        cairo_rectangle(cr_, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                        std::abs(y2 - y1));
        break;
      case Primitive::Kind::Ellipse:
        Use(s);
        cairo_new_sub_path(cr_);
        cairo_save(cr_);
        cairo_translate(cr_, x1, y1);
        cairo_scale(cr_, std::max<double>(double(p.x2), 0.5), std::max<double>(double(p.y2), 0.5));
        cairo_arc_negative(cr_, 0, 0, 1, -p.start * 3.14159265358979 / 180,
                           -p.end * 3.14159265358979 / 180);
        cairo_restore(cr_);
        break;
      case Primitive::Kind::FillEllipse:
        s.fill = true;
        s.width = 1;
        s.pattern = 0xFFFF;
        Use(s);
        cairo_new_sub_path(cr_);
        cairo_save(cr_);
        cairo_translate(cr_, x1, y1);
        cairo_scale(cr_, p.x2 + 0.5, p.y2 + 0.5);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * 3.14159265358979);
        cairo_restore(cr_);
        break;
      case Primitive::Kind::Span:
      case Primitive::Kind::FillSpan:
      case Primitive::Kind::FillRect:
        s.fill = true;
        s.width = 1;
        s.pattern = 0xFFFF;
        Use(s);
        cairo_rectangle(cr_, double(std::min(p.x1, p.x2)), double(std::min(p.y1, p.y2)),
                        double(std::abs(p.x2 - p.x1) + 1), double(std::abs(p.y2 - p.y1) + 1));
        break;
    }
    last_x_ = last_y_ = INT64_MIN;
  }

  const RedrawRig& rig_;
  const bool glyphs_;
  std::map<uint32_t, cairo_font_face_t*> faces_;  // a user font for each text size
  std::vector<cairo_glyph_t> run_;                // the glyphs to show next
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  static constexpr int kPiecesPerPath = 64;
  Style style_;
  bool in_path_ = false;
  int pieces_ = 0;
  int64_t last_x_ = INT64_MIN, last_y_ = INT64_MIN;  // where the last line ended
};
#endif

void RunRedraw(benchmark::State& state, const PlanStore& plan) {
  RedrawRig rig(plan);
  std::vector<uint8_t> stores(kScreenWidth * kScreenHeight, 0);
#ifdef ROOMWISE_HAVE_CAIRO
  CairoReplay cairo(rig, true), cairo_strokes(rig, false);
  // As the program's glyph cache is filled before the timing starts, so is cairo's.
  cairo.Draw();
#endif
  // Each reference, timed on its own in every iteration.
  enum { kStores, kStridedStores, kCairo, kCairoStrokes, kReferences };
  double redraw_s = 0, reference_s[kReferences] = {};
  auto timed = [&](int which, auto run) {
    const Clock::time_point from = Clock::now();
    run();
    benchmark::ClobberMemory();
    reference_s[which] += Seconds(from, Clock::now());
  };
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    rig.Redraw();
    benchmark::DoNotOptimize(rig.s.p.pc.framebuffer.data());
    benchmark::ClobberMemory();
    const double redraw = Seconds(t0, Clock::now());
    state.SetIterationTime(redraw);
    redraw_s += redraw;
    timed(kStores, [&] { StorePixels(stores.data(), rig.pixels); });
    timed(kStridedStores, [&] {
      StorePixelsStrided(stores.data(), rig.pixels);
      benchmark::DoNotOptimize(stores.data());
    });
#ifdef ROOMWISE_HAVE_CAIRO
    timed(kCairo, [&] { cairo.Draw(); });
    timed(kCairoStrokes, [&] { cairo_strokes.Draw(); });
#endif
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pixels"] = static_cast<double>(rig.pixels);
  state.counters["primitives"] = static_cast<double>(rig.primitives.size());
  auto report = [&](const char* name, int which) {
    state.counters[std::string(name) + "_ms"] = reference_s[which] / n * 1e3;
    state.counters[std::string("vs_") + name] = redraw_s / reference_s[which];
  };
  report("stores", kStores);
  report("strided_stores", kStridedStores);
#ifdef ROOMWISE_HAVE_CAIRO
  report("cairo", kCairo);
  report("cairo_strokes", kCairoStrokes);
#endif
}

void BM_Redraw_HeavyPlan(benchmark::State& state) { RunRedraw(state, test::HeavyPlan()); }
void BM_Redraw_ThickLines(benchmark::State& state) { RunRedraw(state, test::ThickLinesPlan()); }
void BM_Redraw_LongTexts(benchmark::State& state) { RunRedraw(state, test::LongTextsPlan()); }
void BM_Redraw_HostileFramings(benchmark::State& state) {
  RunRedraw(state, test::HostileFramingsPlan());
}
BENCHMARK(BM_Redraw_HeavyPlan)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_ThickLines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_LongTexts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw_HostileFramings)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
