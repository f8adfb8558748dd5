// The window back-end's presentation: the 640 x 480 picture kept from the framebuffer or
// from the text cells with their 8 x 16 glyphs and the cursor, rebuilt only where they
// changed, and shown at the window's whole-number scale: scaled here into the window's
// surface and sent as the changed rectangles, or uploaded into the renderer's texture where
// there is no surface. Also the window's own events (resize, expose, a lost renderer) and
// full screen. The picture itself, and its choices, are picture.h's.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/backends/sdl_backend.h"

namespace rw {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// True when the surface's pixels are the picture's own: 32 bits, red, green, blue from
// the top byte down, as X and SDL's off-screen drivers give them.
bool SurfaceHoldsArgb(const SDL_Surface* s) {
  return s != nullptr && (s->format->format == SDL_PIXELFORMAT_RGB888 ||
                          s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

// What a rectangle is scaled from: the framebuffer's colour indices with the colours they
// show, or the picture already built (the text screen), 640 to a row either way.
struct Source {
  const uint8_t* indices = nullptr;
  const uint32_t* colours = nullptr;
  const uint32_t* argb = nullptr;
  uint32_t Pixel(int x, int y) const {
    const int i = y * kScreenWidth + x;
    return indices != nullptr ? colours[indices[i] & 0x0F] : argb[i];
  }
};

// One picture row's pixels x to x + n - 1 at scale 1 or 2 into out and, at 2x, also into
// second (which may be out itself when the second surface row is clipped away).
void ScaleRow(const Source& from, int x, int y, int n, int scale, uint32_t* out, uint32_t* second) {
  if (scale == 1) {
    for (int i = 0; i < n; ++i) out[i] = from.Pixel(x + i, y);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const uint32_t c = from.Pixel(x + i, y);
    out[2 * i] = out[2 * i + 1] = second[2 * i] = second[2 * i + 1] = c;
  }
}

#if defined(__x86_64__)
// The same with 32-byte stores, eight pixels of the picture at a time, where the processor
// has them: the palette lookup of a whole frame is most of a present's own work. With
// stream the stores bypass the cache: a whole frame is 4.9 MB at 2x, which the X server
// then reads from another core, and lines left dirty in this core's cache cost it more to
// fetch (and vary with where the scheduler put the two) than lines in memory.
#define RW_WIDE_ROWS 1
constexpr int kWideBytes = 32;

template <bool kStream>
__attribute__((target("avx2"))) inline void Put(uint32_t* at, __m256i v) {
  if constexpr (kStream) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(at), v);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
  }
}

// Eight pixels from where the source stands.
__attribute__((target("avx2"))) inline __m256i Eight(const Source& from, int i, __m256i low,
                                                     __m256i high) {
  if (from.indices == nullptr) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from.argb + i));
  }
  // Each index picks its colour from the first or the last eight by its bit 3.
  uint64_t eight;
  std::memcpy(&eight, from.indices + i, sizeof eight);
  const __m256i index = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<int64_t>(eight)));
  const __m256 a = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(low, index));
  const __m256 b = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(high, index));
  const __m256 bit3 = _mm256_castsi256_ps(_mm256_slli_epi32(index, 28));
  return _mm256_castps_si256(_mm256_blendv_ps(a, b, bit3));
}

template <bool kStream>
__attribute__((target("avx2"))) void ScaleRowWide(const Source& from, int x, int y, int n,
                                                  int scale, uint32_t* out, uint32_t* second) {
  // The first pixels one by one until the stores fall on 32-byte boundaries.
  int lead = 0;
  if constexpr (kStream) {
    const auto misaligned = static_cast<int>(reinterpret_cast<uintptr_t>(out) % kWideBytes);
    lead = std::min((kWideBytes - misaligned) % kWideBytes / (4 * scale), n);
    ScaleRow(from, x, y, lead, scale, out, second);
  }
  __m256i low = _mm256_setzero_si256(), high = low;
  if (from.indices != nullptr) {
    low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from.colours));
    high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from.colours + 8));
  }
  const __m256i first_four = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i last_four = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  const int row = y * kScreenWidth + x;
  int i = lead;
  for (; i + 8 <= n; i += 8) {
    const __m256i p = Eight(from, row + i, low, high);
    if (scale == 1) {
      Put<kStream>(out + i, p);
      continue;
    }
    const __m256i a = _mm256_permutevar8x32_epi32(p, first_four);
    const __m256i b = _mm256_permutevar8x32_epi32(p, last_four);
    Put<kStream>(out + 2 * i, a);
    Put<kStream>(out + 2 * i + 8, b);
    Put<kStream>(second + 2 * i, a);
    Put<kStream>(second + 2 * i + 8, b);
  }
  ScaleRow(from, x + i, y, n - i, scale, out + i * scale, second + i * scale);
}

bool HasWideRows() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Rectangles smaller or narrower than these are written through the cache: streaming
// stores want whole lines, and those of a narrow rectangle's rows, each only a few lines
// long, cost more than they spare (a step in the figure picker, 97 x 197, took three times as
// long streamed).
constexpr int64_t kStreamFrom = 64 * 1024;
constexpr int kStreamWidth = 512;

// Writes the rectangle r of the picture scaled and placed by the layout into the surface,
// clipped to it; returns the rectangle of the surface it wrote. At 1x and 2x each picture
// row is written once into all its surface rows; other scales scale a row once and copy it.
SDL_Rect ScaleInto(PictureRect r, PictureLayout layout, SDL_Surface* surface, const Source& from) {
  const int s = layout.scale;
  const int left = std::max(layout.x + r.x * s, 0);
  const int top = std::max(layout.y + r.y * s, 0);
  const int right = std::min(layout.x + (r.x + r.w) * s, surface->w);
  const int bottom = std::min(layout.y + (r.y + r.h) * s, surface->h);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
  auto* base = static_cast<uint32_t*>(surface->pixels);
  const bool whole_pixels = left == layout.x + r.x * s && right == layout.x + (r.x + r.w) * s;
  auto row_writer = &ScaleRow;
  bool stream = false;
#if defined(RW_WIDE_ROWS)
  if (whole_pixels && s <= 2 && HasWideRows()) {
    // Streaming stores go to 32-byte boundaries, which every row must reach alike.
    const auto start = reinterpret_cast<uintptr_t>(base + top * pitch + left);
    stream = int64_t{right - left} * (bottom - top) >= kStreamFrom &&
             right - left >= kStreamWidth && surface->pitch % kWideBytes == 0 &&
             start % (4 * s) == 0;
    row_writer = stream ? &ScaleRowWide<true> : &ScaleRowWide<false>;
  }
#endif
  for (int ty = top; ty < bottom;) {
    // The picture's row y fills the surface's rows from ty up to the next picture row.
    const int y = (ty - layout.y) / s;
    const int rows_end = std::min(layout.y + (y + 1) * s, bottom);
    uint32_t* row = base + ty * pitch;
    if (!whole_pixels) {
      for (int tx = left; tx < right; ++tx) row[tx] = from.Pixel((tx - layout.x) / s, y);
    } else if (s <= 2) {
      uint32_t* second = rows_end - ty > 1 ? row + pitch : row;
      row_writer(from, r.x, y, r.w, s, row + left, second + left);
      ty = rows_end;
      continue;
    } else {
      uint32_t* out = row + left;
      for (int x = r.x; x < r.x + r.w; ++x, out += s) std::fill_n(out, s, from.Pixel(x, y));
    }
    for (int k = ty + 1; k < rows_end; ++k) {
      std::memcpy(base + k * pitch + left, row + left,
                  static_cast<size_t>(right - left) * sizeof(uint32_t));
    }
    ty = rows_end;
  }
#if defined(RW_WIDE_ROWS)
  // Streamed pixels reach memory, and so the server, in no set order until fenced.
  if (stream) _mm_sfence();
#endif
  return {left, top, right - left, bottom - top};
}

}  // namespace

PictureLayout FitPicture(int width, int height) {
  PictureLayout l;
  l.scale = std::max(std::min(width / kScreenWidth, height / kScreenHeight), 1);
  l.x = (width - kScreenWidth * l.scale) / 2;
  l.y = (height - kScreenHeight * l.scale) / 2;
  return l;
}

bool SdlBackend::StartPicture(WindowPath path) {
  if (path == WindowPath::Surface && SurfaceHoldsArgb(SDL_GetWindowSurface(window_))) {
    return true;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  RecreateTexture();
  if (texture_ == nullptr) return false;
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  return true;
}

void SdlBackend::RecreateTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ != nullptr && !pixels_.empty()) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * sizeof(uint32_t));
  }
}

void SdlBackend::Show(const std::vector<PictureRect>& rects) {
  const Pc& shown = *shown_;
  if (renderer_ != nullptr) {
    for (const PictureRect& r : rects) {
      if (shown.display_mode == DisplayMode::Graphics) {
        ConvertGraphics(shown, r, pixels_.data());
      } else {
        ConvertText(shown, r, pixels_.data());
      }
      if (texture_ == nullptr) continue;
      const SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(texture_, &rect, pixels_.data() + r.y * kScreenWidth + r.x,
                        kScreenWidth * sizeof(uint32_t));
    }
    Redraw();
    return;
  }
  // A resize gives the window a new surface, whose pixels are anyone's: it is painted whole.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != surface_ || surface == nullptr || surface->pixels != surface_pixels_ ||
      surface->w != surface_width_ || surface->h != surface_height_) {
    Redraw();
    return;
  }
  sent_.clear();
  for (const PictureRect& r : rects) {
    const SDL_Rect written = ShowOnSurface(r, surface);
    if (written.w > 0) sent_.push_back(written);
  }
  if (!sent_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }
}

SDL_Rect SdlBackend::ShowOnSurface(PictureRect r, SDL_Surface* surface) {
  const Pc& shown = *shown_;
  const PictureLayout layout = FitPicture(surface->w, surface->h);
  if (shown.display_mode == DisplayMode::Graphics) {
    // Straight from the framebuffer's indices into the window: one pass for a whole frame.
    const ShownColours colours(shown.background_colour, Argb);
    return ScaleInto(r, layout, surface, {shown.framebuffer.data(), colours.packed, nullptr});
  }
  ConvertText(shown, r, pixels_.data());
  return ScaleInto(r, layout, surface, {nullptr, nullptr, pixels_.data()});
}

void SdlBackend::Redraw() {
  if (renderer_ != nullptr) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  surface_ = surface;
  if (surface == nullptr || !SurfaceHoldsArgb(surface)) return;
  surface_pixels_ = surface->pixels;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (shown_ != nullptr) ShowOnSurface(kWholePicture, surface);
  SDL_UpdateWindowSurface(window_);
}

WindowPixels SdlBackend::ReadWindow() {
  WindowPixels out;
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &out.width, &out.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    // The whole output, not only the picture's part of it.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(),
                         out.width * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderSetViewport(renderer_, &viewport);
    return out;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return out;
  out.width = surface->w;
  out.height = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) out.argb.push_back(kBlack | (row[x] & 0xFFFFFFu));
  }
  return out;
}

void SdlBackend::ResizeWindow(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  Redraw();
}

void SdlBackend::present(const Pc& pc) {
  // In the same mode (and, for graphics, under the same background) only what changed
  // needs showing; a switch of mode or background shows the whole picture anew.
  const bool same_mode =
      shown_ != nullptr && shown_->display_mode == pc.display_mode &&
      (pc.display_mode == DisplayMode::Text || shown_->background_colour == pc.background_colour);
  if (same_mode && pc.display_mode == DisplayMode::Graphics) {
    ChangedRects(shown_->framebuffer.data(), pc.framebuffer.data(), changed_);
    if (changed_.empty()) return;
    for (const PictureRect& r : changed_) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const size_t from = static_cast<size_t>(y * kScreenWidth + r.x);
        std::memcpy(shown_->framebuffer.data() + from, pc.framebuffer.data() + from,
                    static_cast<size_t>(r.w));
      }
    }
  } else if (same_mode) {
    const PictureRect r = ChangedText(*shown_, pc);
    if (r.Empty()) return;
    changed_.assign(1, r);
    shown_->cells = pc.cells;
    shown_->cursor_column = pc.cursor_column;
    shown_->cursor_row = pc.cursor_row;
    shown_->cursor_start = pc.cursor_start;
    shown_->cursor_end = pc.cursor_end;
  } else {
    changed_.assign(1, kWholePicture);
    if (shown_ == nullptr) shown_ = std::make_unique<Pc>();
    *shown_ = pc;
  }
  ++stats_.shown;
  for (const PictureRect& r : changed_) stats_.pixels_converted += int64_t{r.w} * r.h;
  stats_.last = Bounds(changed_);
  stats_.last_rects = static_cast<int>(changed_.size());
  Show(changed_);
}

void SdlBackend::ToggleFullScreen() {
  // Asked of the window each time, since the desktop can also end full screen.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) {
    SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Where no window manager carries full screen out, the window never changed its size,
    // yet SDL goes on taking it for the desktop's and would lay the picture out for that:
    // it is told the size the window had.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (windowed_width_ > 0 && (width != windowed_width_ || height != windowed_height_)) {
      SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    }
  }
  Redraw();
}

void SdlBackend::HandleWindowEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    if (renderer_ != nullptr) RecreateTexture();
    Redraw();
    return;
  }
  if (event.type == SDL_RENDER_TARGETS_RESET) {
    Redraw();
    return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      Redraw();
      break;
    default:
      break;
  }
}

}  // namespace rw
