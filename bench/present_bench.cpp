// The path from a key to the window: one present after a cursor move and after a full
// redraw, at 1x and 2x; key to present over a scripted editor session on the heavy plan
// (every tool and prompt), by key class; start-up to the main menu against a bare SDL2
// window; and the memory the program takes. The window is SDL's: under Xvfb when DISPLAY
// is set, else on SDL's invisible off-screen driver.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "platform/backends/sdl_backend.h"
#include "session/plan_view.h"
#include "tests/support/benchmark_plans.h"
#include "tests/support/drawing_screen.h"
#include "tests/support/temp_dir.h"

// The program's own heap: every allocation made with new, counted as it is made. These
// replacements of new and delete are the ones that pair malloc with free, which the
// compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> heap_now{0}, heap_peak{0};
void* Counted(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  const int64_t now = heap_now += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Uncount(void* p) {
  if (p != nullptr) heap_now -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(n == 0 ? 1 : n)); }
void* operator new[](size_t n) { return Counted(std::malloc(n == 0 ? 1 : n)); }
void operator delete(void* p) noexcept { Uncount(p); }
void operator delete[](void* p) noexcept { Uncount(p); }
void operator delete(void* p, size_t) noexcept { Uncount(p); }
void operator delete[](void* p, size_t) noexcept { Uncount(p); }

namespace rw {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Opens a window at the given scale. Under a busy Xvfb a new connection is now and then
// refused (the server has not yet taken the last one), and SDL would quietly fall back on
// its invisible driver; so X is asked for by name and the window tried again.
void ChooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 1);
  }
}

std::unique_ptr<SdlBackend> OpenWindow(int scale, std::string& error,
                                       WindowPath path = WindowPath::Surface) {
  ChooseVideoDriver();
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (std::unique_ptr<SdlBackend> window = SdlBackend::Open(error, scale, path)) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

// The window of one present benchmark at one scale and path, kept from one of its runs to the
// next: Google Benchmark calls a benchmark many times, and every repetition must run, or
// the repetitions' statistics stop the whole run. A window that could not be opened stays
// missing for every run of that benchmark, so all of them skip alike. Another benchmark
// gets a fresh window, as it would alone.
SdlBackend* KeptWindow(benchmark::State& state, const std::string& benchmark, int scale,
                       WindowPath path = WindowPath::Surface) {
  static std::unique_ptr<SdlBackend> window;
  static std::string kept_for;
  static std::string error;
  const std::string wanted =
      benchmark + "/" + std::to_string(scale) + "/" + std::to_string(static_cast<int>(path));
  if (wanted != kept_for) {
    window.reset();  // one window at a time: each holds SDL's video until it closes
    window = OpenWindow(scale, error, path);
    kept_for = wanted;
  }
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window.get();
}

// The present benchmarks' arguments: the scale, then 0 for the window's surface (the
// program's way) or 1 for SDL's renderer (its stand-in, and the way before the surface).
void ScalesAndPaths(benchmark::internal::Benchmark* b) {
  for (int path : {0, 1}) {
    for (int scale : {1, 2}) b->Args({scale, path});
  }
}
WindowPath PathArg(const benchmark::State& state) {
  return state.range(1) == 0 ? WindowPath::Surface : WindowPath::Renderer;
}

// What a present does of its own (finding, converting at 1x and keeping the changed
// rectangles), repeated on a shadow of the shown picture.
struct OwnWork {
  std::unique_ptr<Pc> shown = std::make_unique<Pc>();
  std::vector<uint32_t> picture = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
  std::vector<PictureRect> rects;
  double ms = 0;
  void Run(const Pc& pc) {
    const Clock::time_point t0 = Clock::now();
    ChangedRects(shown->framebuffer.data(), pc.framebuffer.data(), rects);
    for (const PictureRect& r : rects) {
      ConvertGraphics(pc, r, picture.data());
      for (int y = r.y; y < r.y + r.h; ++y) {
        std::copy_n(pc.framebuffer.begin() + y * kScreenWidth + r.x, r.w,
                    shown->framebuffer.begin() + y * kScreenWidth + r.x);
      }
    }
    ms += Ms(Clock::now() - t0);
  }
};

// The cursor mark of the editor, drawn by exclusive-or at (x, y).
void CursorMark(GraphicsDevice& g, int x, int y) {
  SetWriteMode(g, kXorPut);
  Line(g, x, y, x, y + 6);
  Line(g, x, y, x + 6, y);
  Line(g, x, y, x + 6, y + 6);
  SetWriteMode(g, kCopyPut);
}

void BM_Present_CursorMove(benchmark::State& state) {
  SdlBackend* window =
      KeptWindow(state, "CursorMove", static_cast<int>(state.range(0)), PathArg(state));
  if (window == nullptr) return;
  DrawingScreen s;
  s.p.plan = test::HeavyPlan();
  ClearAndRedraw(s.p);
  OwnWork own;
  int x = 319;
  CursorMark(s.p.gfx, x, 239);
  window->present(s.p.pc);
  own.Run(s.p.pc);
  for (auto _ : state) {
    CursorMark(s.p.gfx, x, 239);
    x = x == 319 ? 320 : 319;
    CursorMark(s.p.gfx, x, 239);
    const Clock::time_point t0 = Clock::now();
    window->present(s.p.pc);
    state.SetIterationTime(Ms(Clock::now() - t0) / 1e3);
    own.Run(s.p.pc);
  }
  state.counters["own_ms"] = own.ms / static_cast<double>(state.iterations() + 1);
  state.counters["pixels"] = window->present_stats().last.w * window->present_stats().last.h;
}
BENCHMARK(BM_Present_CursorMove)
    ->Apply(ScalesAndPaths)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heavy plan and the text plan presented in turn, each a full redraw of the other:
// the bounds of what differs are the whole picture, though not every row differs. With
// whole, the two are shown under different background colours, so that every pixel is
// shown anew: a whole frame.
void PresentInTurn(benchmark::State& state, const std::string& name, bool whole) {
  SdlBackend* window = KeptWindow(state, name, static_cast<int>(state.range(0)), PathArg(state));
  if (window == nullptr) return;
  DrawingScreen a, b;
  a.p.plan = test::HeavyPlan();
  b.p.plan = test::LongTextsPlan();
  ClearAndRedraw(a.p);
  ClearAndRedraw(b.p);
  if (whole) b.p.pc.background_colour = 7;
  OwnWork own;
  bool first = true;
  const int64_t pixels_before = window->present_stats().pixels_converted;
  for (auto _ : state) {
    const Pc& pc = first ? a.p.pc : b.p.pc;
    first = !first;
    const Clock::time_point t0 = Clock::now();
    window->present(pc);
    state.SetIterationTime(Ms(Clock::now() - t0) / 1e3);
    own.Run(pc);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["own_ms"] = own.ms / n;
  state.counters["pixels"] =
      static_cast<double>(window->present_stats().pixels_converted - pixels_before) / n;
}

void BM_Present_FullRedraw(benchmark::State& state) { PresentInTurn(state, "FullRedraw", false); }
BENCHMARK(BM_Present_FullRedraw)
    ->Apply(ScalesAndPaths)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Present_WholeFrame(benchmark::State& state) { PresentInTurn(state, "WholeFrame", true); }
BENCHMARK(BM_Present_WholeFrame)
    ->Apply(ScalesAndPaths)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keys from the session's script, presents to the window (or nowhere: the program's own
// work alone); the time from each key's delivery to the end of the present that follows.
class TimedBackend : public Backend {
 public:
  explicit TimedBackend(SdlBackend* window) : window_(window) {}
  HeadlessBackend keys;
  std::vector<double> key_ms;  // one for each key, in order

  void present(const Pc& pc) override {
    if (window_ != nullptr) window_->present(pc);
    if (key_pending_) {
      key_ms.push_back(Ms(Clock::now() - key_time_));
      key_pending_ = false;
    }
  }
  KeyEvent wait_key(Pc& pc) override {
    present(pc);
    const KeyEvent k = keys.wait_key(pc);
    key_time_ = Clock::now();
    key_pending_ = true;
    return k;
  }
  bool key_waiting(Pc& pc) override {
    present(pc);
    return keys.key_waiting(pc);
  }
  void sound(int) override {}
  void no_sound() override {}
  void sleep_ms(int) override {}  // a beep's length is not the program's work

 private:
  SdlBackend* window_;
  Clock::time_point key_time_;
  bool key_pending_ = false;
};

void BM_KeyToPresent_HeavySession(benchmark::State& state) {
  SdlBackend* window = nullptr;
  if (state.range(0) > 0) {
    window = KeptWindow(state, "KeyToPresent", static_cast<int>(state.range(0)));
    if (window == nullptr) return;
  }
  test::TempCurrentDir dir;
  std::map<std::string, std::vector<double>> by_class;
  double worst = 0;
  for (auto _ : state) {
    TimedBackend backend(window);
    std::vector<std::string> classes;
    test::AppendHeavySession(backend.keys, classes);
    auto program = std::make_unique<Program>(backend);
    const Clock::time_point t0 = Clock::now();
    test::RunHeavySession(*program);
    state.SetIterationTime(Ms(Clock::now() - t0) / 1e3);
    for (size_t i = 0; i < backend.key_ms.size() && i < classes.size(); ++i) {
      by_class[classes[i]].push_back(backend.key_ms[i]);
      worst = std::max(worst, backend.key_ms[i]);
    }
  }
  // Saving and loading wait for the disk (a save is flushed to it), which says nothing of
  // the way to the window: the worst of the other keys is given apart.
  double worst_off_disk = 0;
  for (auto& [name, ms] : by_class) {
    std::sort(ms.begin(), ms.end());
    std::string key = name;
    std::replace(key.begin(), key.end(), ' ', '_');
    state.counters[key + "_median_ms"] = ms[ms.size() / 2];
    state.counters[key + "_worst_ms"] = ms.back();
    if (name != "save" && name != "load") worst_off_disk = std::max(worst_off_disk, ms.back());
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_off_disk_ms"] = worst_off_disk;
}
// 0: the program's own work alone (no window); 1 and 2: the real present at that scale.
BENCHMARK(BM_KeyToPresent_HeavySession)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start-up has reached the main menu when the menu first waits for a key, its picture
// shown.
struct AtMainMenu {};

class MainMenuBackend : public Backend {
 public:
  explicit MainMenuBackend(SdlBackend& window) : window_(window) {}
  void present(const Pc& pc) override { window_.present(pc); }
  KeyEvent wait_key(Pc& pc) override {
    present(pc);
    throw AtMainMenu{};
  }
  bool key_waiting(Pc& pc) override {
    present(pc);
    return false;
  }
  void sound(int hz) override { window_.sound(hz); }
  void no_sound() override { window_.no_sound(); }
  void sleep_ms(int ms) override { window_.sleep_ms(ms); }

 private:
  SdlBackend& window_;
};

// The least an SDL2 program does to show a picture: video, a window of the program's
// size and one black picture on it, through the window's own surface or SDL's renderer.
// Milliseconds, or a negative number when the window did not open.
double BareWindowMs(int scale, bool renderer) {
  // The window's own pixels, not a texture that SDL would put behind the surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Clock::time_point t0 = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* window =
      SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                       kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  bool shown = false;
  SDL_Renderer* r = nullptr;
  if (window != nullptr && renderer) {
    r = SDL_CreateRenderer(window, -1, 0);
    if (r != nullptr) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      shown = true;
    }
  } else if (SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr) {
    SDL_FillRect(surface, nullptr, 0);
    shown = SDL_UpdateWindowSurface(window) == 0;
  }
  const double ms = Ms(Clock::now() - t0);
  if (r != nullptr) SDL_DestroyRenderer(r);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return shown ? ms : -1;
}

// Runs a measure that returns milliseconds, or a negative number when its window did not
// open, until it opens (a busy Xvfb refuses a connection now and then).
template <typename Measure>
double Retried(Measure measure) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    const double ms = measure();
    if (ms >= 0) return ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

// From opening the window to the main menu shown on it, as main starts the program, in
// the machine's own sound set-up; against a bare SDL2 window of the same size shown
// through its surface and through SDL's renderer. The window closes untimed.
void BM_StartUp_ToMainMenu(benchmark::State& state) {
  ChooseVideoDriver();
  const int scale = static_cast<int>(state.range(0));
  double bare_surface = 0, bare_renderer = 0, program = 0;
  for (auto _ : state) {
    const double surface_ms = Retried([&] { return BareWindowMs(scale, false); });
    const double renderer_ms = Retried([&] { return BareWindowMs(scale, true); });
    const double program_ms = Retried([&] {
      std::string error;
      const Clock::time_point t0 = Clock::now();
      std::unique_ptr<SdlBackend> window = SdlBackend::Open(error, scale);
      if (!window) return -1.0;
      MainMenuBackend backend(*window);
      auto p = std::make_unique<Program>(backend);
      try {
        StartUp(*p);
      } catch (const AtMainMenu&) {
      }
      return Ms(Clock::now() - t0);
    });
    if (surface_ms < 0 || renderer_ms < 0 || program_ms < 0) {
      return state.SkipWithError("no window");
    }
    state.SetIterationTime(program_ms / 1e3);
    bare_surface += surface_ms;
    bare_renderer += renderer_ms;
    program += program_ms;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_surface_ms"] = bare_surface / n;
  state.counters["bare_renderer_ms"] = bare_renderer / n;
  state.counters["program_ms"] = program / n;
  state.counters["vs_bare"] = program / std::min(bare_surface, bare_renderer);
}
BENCHMARK(BM_StartUp_ToMainMenu)
    ->Arg(2)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peak resident size of the process so far (the kernel's high-water mark).
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Lowers the high-water mark to what is resident now, so that what ran before in this
// process does not stand in for the peaks measured after.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The program's heap and peak resident size on the heavy plan: the session run with a
// real window, against the same process with the bare window only.
void BM_Memory_HeavySession(benchmark::State& state) {
  for (auto _ : state) {
    ResetPeakResident();
    std::string error;
    std::unique_ptr<SdlBackend> window = OpenWindow(2, error);
    if (!window) return state.SkipWithError(("no window: " + error).c_str());
    auto blank = std::make_unique<Pc>();
    blank->display_mode = DisplayMode::Graphics;
    window->present(*blank);
    window->SpeakerOpened();  // the sound device belongs to the bare window's share
    const double bare_mb = PeakResidentMb();
    test::TempCurrentDir dir;
    const int64_t heap_before = heap_now.load();
    heap_peak = heap_before;
    TimedBackend backend(window.get());
    std::vector<std::string> classes;
    test::AppendHeavySession(backend.keys, classes);
    auto program = std::make_unique<Program>(backend);
    test::RunHeavySession(*program);
    const double program_mb = PeakResidentMb();
    state.counters["heap_mb"] = static_cast<double>(heap_now.load() - heap_before) / (1 << 20);
    state.counters["heap_peak_mb"] =
        static_cast<double>(heap_peak.load() - heap_before) / (1 << 20);
    state.counters["rss_peak_bare_window_mb"] = bare_mb;
    state.counters["rss_peak_program_mb"] = program_mb;
    state.counters["rss_peak_over_bare_mb"] = program_mb - bare_mb;
  }
}
BENCHMARK(BM_Memory_HeavySession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
