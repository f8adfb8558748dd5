// The window back-end's presentation: the 640 x 480 picture built from the framebuffer
// (only the rectangle that changed) or from the text cells with their 8 x 16 glyphs and
// the cursor, uploaded into the streaming texture and shown at the window's scale; the
// window's own events (resize, expose, a lost renderer) and full screen. The picture
// itself, and its choices, are picture.h's.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/sdl_backend.h"

namespace rw {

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
      BuildText(pc, pixels_.data());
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
  bool full_screen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
