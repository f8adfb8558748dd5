// The window back-end's presentation: the 640 x 480 picture built from the framebuffer
// (only the rectangle that changed) or from the text cells with their 8 x 16 glyphs and
// the cursor, uploaded into the streaming texture and shown at the window's scale; the
// window's own events (resize, expose, a lost renderer) and full screen. The choices of
// the picture are listed in sdl_backend.h.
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

// True when the given state would show the same picture as the one already shown.
bool SamePicture(const Pc& shown, const Pc& pc) {
  if (shown.display_mode != pc.display_mode) return false;
  if (pc.display_mode == DisplayMode::Graphics) {
    return shown.background_colour == pc.background_colour && shown.framebuffer == pc.framebuffer;
  }
  return shown.cells == pc.cells && shown.cursor_column == pc.cursor_column &&
         shown.cursor_row == pc.cursor_row && shown.cursor_start == pc.cursor_start &&
         shown.cursor_end == pc.cursor_end;
}

uint32_t Argb(Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; }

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

// Draws the whole text screen, glyphs and cursor, into the picture.
void BuildText(const Pc& pc, std::vector<uint32_t>& pixels) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = Argb(kPalette[i]);
  std::fill(pixels.begin(), pixels.end(), colours[0]);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      size_t cell = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t* glyph = kGlyphs8x16[pc.cells[cell]];
      uint8_t attr = pc.cells[cell + 1];
      uint32_t fg = colours[attr & 0x0F];
      uint32_t bg = colours[attr >> 4];
      for (int y = 0; y < kGlyphHeight; ++y) {
        uint32_t* out =
            &pixels[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
  int first = 0, last = 0;
  int column = pc.cursor_column - 1, row = pc.cursor_row - 1;
  if (!CursorLines(pc, first, last) || column < 0 || column >= kTextColumns || row < 0 ||
      row >= kTextRows) {
    return;
  }
  uint32_t colour =
      colours[pc.cells[static_cast<size_t>(row * kTextColumns + column) * 2 + 1] & 0x0F];
  for (int y = first; y <= last; ++y) {
    uint32_t* out =
        &pixels[(kTextTop + row * kGlyphHeight + y) * kScreenWidth + column * kGlyphWidth];
    std::fill(out, out + kGlyphWidth, colour);
  }
}

}  // namespace

PictureRect ChangedRect(const uint8_t* shown, const uint8_t* now) {
  int top = -1, bottom = -1, left = kScreenWidth, right = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint8_t* a = shown + y * kScreenWidth;
    const uint8_t* b = now + y * kScreenWidth;
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // Only the columns not yet known to lie inside need looking at.
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = kScreenWidth - 1;
    while (x > right && a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void ConvertGraphics(const Pc& pc, PictureRect r, uint32_t* picture) {
  uint32_t shown[16];
  for (int i = 0; i < 16; ++i) {
    shown[i] = Argb(ShownColour(static_cast<uint8_t>(i), pc.background_colour));
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* from = pc.framebuffer.data() + y * kScreenWidth;
    uint32_t* to = picture + y * kScreenWidth;
    for (int x = r.x; x < r.x + r.w; ++x) to[x] = shown[from[x] & 0x0F];
  }
}

void SdlBackend::RecreateTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ != nullptr && !pixels_.empty()) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * sizeof(uint32_t));
  }
}

void SdlBackend::Redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::present(const Pc& pc) {
  // In graphics mode under the same background only the pixels that changed need
  // converting; anything else (text mode, a switch of mode or background) rebuilds it all.
  const bool same_graphics = shown_ != nullptr && pc.display_mode == DisplayMode::Graphics &&
                             shown_->display_mode == DisplayMode::Graphics &&
                             shown_->background_colour == pc.background_colour;
  PictureRect changed = kWholePicture;
  if (same_graphics) {
    changed = ChangedRect(shown_->framebuffer.data(), pc.framebuffer.data());
    if (changed.Empty()) return;
    ConvertGraphics(pc, changed, pixels_.data());
    for (int y = changed.y; y < changed.y + changed.h; ++y) {
      const size_t from = static_cast<size_t>(y * kScreenWidth + changed.x);
      std::memcpy(shown_->framebuffer.data() + from, pc.framebuffer.data() + from,
                  static_cast<size_t>(changed.w));
    }
  } else {
    if (shown_ != nullptr && SamePicture(*shown_, pc)) return;
    if (pc.display_mode == DisplayMode::Graphics) {
      ConvertGraphics(pc, kWholePicture, pixels_.data());
    } else {
      BuildText(pc, pixels_);
    }
    if (shown_ == nullptr) shown_ = std::make_unique<Pc>();
    *shown_ = pc;
  }
  if (texture_ != nullptr) {
    const SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
    SDL_UpdateTexture(texture_, &rect, pixels_.data() + changed.y * kScreenWidth + changed.x,
                      kScreenWidth * sizeof(uint32_t));
  }
  ++stats_.shown;
  stats_.pixels_converted += int64_t{changed.w} * changed.h;
  stats_.last = changed;
  Redraw();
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
    RecreateTexture();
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
