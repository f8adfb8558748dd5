// The full redraw on the fixed plans (tests/support/benchmark_plans.h): the drawing area
// cleared and the program's own redraw run, as every tool, prompt and file command ends.
// In the same loop, interleaved so that both see the same machine, two references:
// - cairo drawing the same geometry (every primitive the redraw drew, recorded once:
//   lines 1 or 3 wide, dotted ones dashed, texts as the same stroke segments) on a 640 x
//   480 image surface without antialiasing, strokes of one style batched into one path
//   as a careful cairo program would; built only where cairo is found;
// - a tight loop that stores as many pixels as the redraw sets, one byte a store at
//   addresses striding through the framebuffer (so it cannot become a block fill): the
//   limit for a redraw that must set each pixel on its own.
// The reported time is the redraw's; the counters give the references and the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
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
    for (size_t i = 0; i < all.size(); ++i) {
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
    std::vector<uint8_t> scratch(kScreenWidth * kScreenHeight, 0);
    for (const Primitive& p : primitives) pixels += PixelsOf(p, scratch);
  }

  void Redraw() { ClearAndRedraw(s.p); }

  DrawingScreen s;
  std::vector<Primitive> primitives;
  int64_t pixels = 0;
};

// The tight loop: one byte stored per pixel, striding through the framebuffer.
void StorePixels(uint8_t* pixels, int64_t count) {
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
// The recorded primitives drawn with cairo, consecutive ones of one style in one path.
class CairoReplay {
 public:
  CairoReplay() {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
  }
  ~CairoReplay() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  CairoReplay(const CairoReplay&) = delete;
  CairoReplay& operator=(const CairoReplay&) = delete;

  void Draw(const std::vector<Primitive>& primitives) {
    for (const Primitive& p : primitives) Add(p);
    Flush();
    cairo_surface_flush(surface_);
  }

 private:
  struct Style {
    bool fill = false;
    uint8_t ink = 0;
    int width = 1;
    uint16_t pattern = 0xFFFF;
    int64_t clip[4] = {0, 0, -1, -1};
    bool operator==(const Style&) const = default;
  };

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
    if (style_.fill) {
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
  CairoReplay cairo;
#endif
  double redraw_s = 0, cairo_s = 0, stores_s = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    rig.Redraw();
    benchmark::DoNotOptimize(rig.s.p.pc.framebuffer.data());
    benchmark::ClobberMemory();
    const Clock::time_point t1 = Clock::now();
    StorePixels(stores.data(), rig.pixels);
    benchmark::DoNotOptimize(stores.data());
    benchmark::ClobberMemory();
    const Clock::time_point t2 = Clock::now();
#ifdef ROOMWISE_HAVE_CAIRO
    cairo.Draw(rig.primitives);
#endif
    const Clock::time_point t3 = Clock::now();
    state.SetIterationTime(Seconds(t0, t1));
    redraw_s += Seconds(t0, t1);
    stores_s += Seconds(t1, t2);
    cairo_s += Seconds(t2, t3);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pixels"] = static_cast<double>(rig.pixels);
  state.counters["primitives"] = static_cast<double>(rig.primitives.size());
  state.counters["stores_ms"] = stores_s / n * 1e3;
  state.counters["vs_stores"] = redraw_s / stores_s;
#ifdef ROOMWISE_HAVE_CAIRO
  state.counters["cairo_ms"] = cairo_s / n * 1e3;
  state.counters["vs_cairo"] = redraw_s / cairo_s;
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
