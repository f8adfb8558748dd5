// The window back-end's presentation: the 640 x 480 picture kept from the framebuffer or
// from the text cells with their 8 x 16 glyphs and the cursor, rebuilt only where they
// changed, and shown at the window's whole-number scale: scaled here into the window's
// surface and sent as the changed rectangles, or uploaded into the renderer's texture where
// there is no surface. Also the window's own events (resize, expose, a lost renderer) and
// full screen. The choices of the picture are listed in sdl_backend.h.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/sdl_backend.h"
#include "platform/graphics/font_data.h"
#include "platform/graphics/palette.h"

namespace rw {

namespace {

constexpr int kGlyphHeight = 16;
constexpr int kGlyphWidth = 8;
// The 400 rows of the text screen sit in the middle of the 480-row picture.
constexpr int kTextTop = (kScreenHeight - kTextRows * kGlyphHeight) / 2;
constexpr uint32_t kBlack = 0xFF000000u;

uint32_t Argb(Rgb c) { return kBlack | (c.r << 16) | (c.g << 8) | c.b; }

// The scan lines of the 16-line cell that the cursor covers; false when it is hidden.
bool CursorLines(const Pc& pc, int& first, int& last) {
  if (pc.cursor_start & 0x20) return false;
  int start = pc.cursor_start & 0x1F;
  int end = pc.cursor_end & 0x1F;
  if (start <= 7 && end <= 7) {
    first = start * 2;
    last = end * 2 + 1;
  } else {
    first = start;
    last = std::min(end, kGlyphHeight - 1);
  }
  return first <= last;
}

// The cell the cursor is shown in (0-based) with its lines; false when it shows nowhere.
struct ShownCursor {
  int column = 0, row = 0, first = 0, last = 0;
  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};
bool CursorShown(const Pc& pc, ShownCursor& c) {
  c.column = pc.cursor_column - 1;
  c.row = pc.cursor_row - 1;
  return CursorLines(pc, c.first, c.last) && c.column >= 0 && c.column < kTextColumns &&
         c.row >= 0 && c.row < kTextRows;
}

// The smallest rectangle holding both (either may be empty).
PictureRect Union(PictureRect a, PictureRect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

PictureRect CellRect(int column, int row) {
  return {column * kGlyphWidth, kTextTop + row * kGlyphHeight, kGlyphWidth, kGlyphHeight};
}

// True when the surface's pixels are the picture's own: 32 bits, red, green, blue from
// the top byte down, as X and SDL's off-screen drivers give them.
bool SurfaceHoldsArgb(const SDL_Surface* s) {
  return s != nullptr && (s->format->format == SDL_PIXELFORMAT_RGB888 ||
                          s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

// Writes the rectangle r of the picture, whose colours pixel(x, y) gives, scaled and
// placed by the layout into the surface, clipped to it; returns the rectangle of the
// surface it wrote. Each picture row is scaled once and its copies made from it.
template <typename Pixel>
SDL_Rect ScaleInto(PictureRect r, PictureLayout layout, SDL_Surface* surface, Pixel pixel) {
  const int s = layout.scale;
  const int left = std::max(layout.x + r.x * s, 0);
  const int top = std::max(layout.y + r.y * s, 0);
  const int right = std::min(layout.x + (r.x + r.w) * s, surface->w);
  const int bottom = std::min(layout.y + (r.y + r.h) * s, surface->h);
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  const int pitch = surface->pitch / static_cast<int>(sizeof(uint32_t));
  auto* base = static_cast<uint32_t*>(surface->pixels);
  const bool whole_pixels = left == layout.x + r.x * s && right == layout.x + (r.x + r.w) * s;
  for (int ty = top; ty < bottom;) {
    // The picture's row y fills the surface's rows from ty up to the next picture row.
    const int y = (ty - layout.y) / s;
    const int rows_end = std::min(layout.y + (y + 1) * s, bottom);
    uint32_t* row = base + ty * pitch;
    uint32_t* out = row + left;
    if (!whole_pixels) {
      for (int tx = left; tx < right; ++tx) row[tx] = pixel((tx - layout.x) / s, y);
    } else if (s == 1) {
      for (int x = r.x; x < r.x + r.w; ++x) *out++ = pixel(x, y);
    } else if (s == 2) {
      for (int x = r.x; x < r.x + r.w; ++x, out += 2) out[0] = out[1] = pixel(x, y);
    } else {
      for (int x = r.x; x < r.x + r.w; ++x, out += s) std::fill_n(out, s, pixel(x, y));
    }
    for (int k = ty + 1; k < rows_end; ++k) {
      std::memcpy(base + k * pitch + left, row + left,
                  static_cast<size_t>(right - left) * sizeof(uint32_t));
    }
    ty = rows_end;
  }
  return {left, top, right - left, bottom - top};
}

// The 16 colours the framebuffer's indices show under a background colour.
struct ShownColours {
  uint32_t argb[16];
  explicit ShownColours(uint8_t background_colour) {
    for (int i = 0; i < 16; ++i) {
      argb[i] = Argb(ShownColour(static_cast<uint8_t>(i), background_colour));
    }
  }
};

}  // namespace

void ChangedRects(const uint8_t* shown, const uint8_t* now, std::vector<PictureRect>& rects) {
  rects.clear();
  int top = -1, bottom = -1, left = kScreenWidth, right = -1;
  auto end_band = [&] {
    if (top >= 0) rects.push_back({left, top, right - left + 1, bottom - top + 1});
    top = -1;
    left = kScreenWidth;
    right = -1;
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = shown + y * kScreenWidth;
    const uint8_t* b = now + y * kScreenWidth;
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    if (top >= 0 && y - bottom - 1 > kBandGap) end_band();
    if (top < 0) top = y;
    bottom = y;
    // Only the columns not yet known to lie inside the band need looking at.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = kScreenWidth - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  end_band();
}

PictureRect Bounds(const std::vector<PictureRect>& rects) {
  PictureRect all;
  for (const PictureRect& r : rects) all = Union(all, r);
  return all;
}

void ConvertGraphics(const Pc& pc, PictureRect r, uint32_t* picture) {
  const ShownColours shown(pc.background_colour);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* from = pc.framebuffer.data() + y * kScreenWidth;
    uint32_t* to = picture + y * kScreenWidth;
    for (int x = r.x; x < r.x + r.w; ++x) to[x] = shown.argb[from[x] & 0x0F];
  }
}

PictureRect ChangedText(const Pc& shown, const Pc& now) {
  int top = kTextRows, bottom = -1, left = kTextColumns, right = -1;
  constexpr int kRowBytes = kTextColumns * 2;
  for (int row = 0; row < kTextRows; ++row) {
    const uint8_t* a = shown.cells.data() + row * kRowBytes;
    const uint8_t* b = now.cells.data() + row * kRowBytes;
    if (std::memcmp(a, b, kRowBytes) == 0) continue;
    top = std::min(top, row);
    bottom = row;
    for (int column = 0; column < kTextColumns; ++column) {
      if (a[column * 2] != b[column * 2] || a[column * 2 + 1] != b[column * 2 + 1]) {
        left = std::min(left, column);
        right = std::max(right, column);
      }
    }
  }
  PictureRect r;
  if (bottom >= 0) {
    r = Union(CellRect(left, top), CellRect(right, bottom));
  }
  ShownCursor was, is;
  const bool was_shown = CursorShown(shown, was);
  const bool is_shown = CursorShown(now, is);
  if (was_shown != is_shown || (is_shown && !(was == is))) {
    if (was_shown) r = Union(r, CellRect(was.column, was.row));
    if (is_shown) r = Union(r, CellRect(is.column, is.row));
  }
  return r;
}

void ConvertText(const Pc& pc, PictureRect r, uint32_t* picture) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = Argb(kPalette[i]);
  // The black bands above and below the text.
  for (int y = r.y; y < r.y + r.h; ++y) {
    if (y >= kTextTop && y < kTextTop + kTextRows * kGlyphHeight) continue;
    std::fill_n(picture + y * kScreenWidth + r.x, r.w, colours[0]);
  }
  if (r.y + r.h <= kTextTop || r.y >= kTextTop + kTextRows * kGlyphHeight) return;
  const int first_row = std::max((r.y - kTextTop) / kGlyphHeight, 0);
  const int last_row = std::min((r.y + r.h - 1 - kTextTop) / kGlyphHeight, kTextRows - 1);
  const int first_column = r.x / kGlyphWidth;
  const int last_column = std::min((r.x + r.w - 1) / kGlyphWidth, kTextColumns - 1);
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      size_t cell = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t* glyph = kGlyphs8x16[pc.cells[cell]];
      uint8_t attr = pc.cells[cell + 1];
      uint32_t fg = colours[attr & 0x0F];
      uint32_t bg = colours[attr >> 4];
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint32_t* out =
            &picture[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  ShownCursor c;
  if (!CursorShown(pc, c) || c.row < first_row || c.row > last_row || c.column < first_column ||
      c.column > last_column) {
    return;
  }
  uint32_t colour =
      colours[pc.cells[static_cast<size_t>(c.row * kTextColumns + c.column) * 2 + 1] & 0x0F];
  for (int y = c.first; y <= c.last; ++y) {
    uint32_t* out =
        &picture[(kTextTop + c.row * kGlyphHeight + y) * kScreenWidth + c.column * kGlyphWidth];
    std::fill(out, out + kGlyphWidth, colour);
  }
}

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
    const ShownColours colours(shown.background_colour);
    const uint8_t* indices = shown.framebuffer.data();
    return ScaleInto(r, layout, surface, [&](int x, int y) {
      return colours.argb[indices[y * kScreenWidth + x] & 0x0F];
    });
  }
  ConvertText(shown, r, pixels_.data());
  const uint32_t* picture = pixels_.data();
  return ScaleInto(r, layout, surface, [&](int x, int y) { return picture[y * kScreenWidth + x]; });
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
