// The window back-end over SDL2: opening the window at its scale, the event pump that
// brings keys and the close button in, waiting and sleeping. The key mapping is in
// sdl_keys.cpp, the picture in sdl_present.cpp, the speaker in sdl_speaker.cpp. The
// program's state stays in Pc; the back-end only shows it and brings keys in.
#include "platform/backends/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/console/keys.h"

namespace rw {

namespace {

// The drivers SDL falls back on when there is no display: they show nothing anywhere.
bool IsInvisibleDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::string DisplayProblem(const char* sdl_videodriver, const char* display,
                           const char* wayland_display) {
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(sdl_videodriver) || set(display) || set(wayland_display)) return {};
  return "Roomwise needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is "
         "set. Start it from a desktop session, or choose a video driver with "
         "SDL_VIDEODRIVER.";
}

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string& error, int scale, WindowPath path) {
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  error = DisplayProblem(requested, SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
  if (!error.empty()) return nullptr;

  // Ctrl-C in the terminal ends the program as usual; it is not the close button.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window's surface is the window's own pixels, not a texture SDL would redraw whole.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("Roomwise cannot open its window: ") + SDL_GetError();
    return nullptr;
  }
  backend->video_started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if ((requested == nullptr || *requested == '\0') && IsInvisibleDriver(driver)) {
    error = std::string("Roomwise found no display to show its window on (only the \"") + driver +
            "\" video driver started). Start it from a desktop session, or choose "
            "a video driver with SDL_VIDEODRIVER.";
    return nullptr;
  }

  // The largest whole-number scale of the 640 x 480 screen that fits the desktop.
  SDL_Rect usable;
  if (scale < 1 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::min(usable.w / kScreenWidth, usable.h / kScreenHeight);
  }
  scale = std::max(scale, 1);
  backend->window_ =
      SDL_CreateWindow("Roomwise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (backend->window_ == nullptr || !backend->StartPicture(path)) {
    error = std::string("Roomwise cannot open its window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(backend->window_, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
  backend->pixels_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u);
  backend->Redraw();
  backend->StartSpeaker();
  return backend;
}

SdlBackend::~SdlBackend() {
  ReadySpeaker();
  speaker_.reset();  // the sound device closes first, while SDL still runs
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    // SDL wakes its event wait with an event sent to the window over a second connection
    // to X. One sent for the last key can still be on its way when the window goes, and
    // its error (BadWindow), read as SDL closes that connection, would end the program with
    // code 1. The window is hidden first and the server given a moment to deliver it.
    SDL_HideWindow(window_);
    SDL_Delay(10);
    SDL_DestroyWindow(window_);
  }
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlBackend::HandleEvent(const SDL_Event& event, uint8_t& keyboard_flags) {
  RawKey raw;
  switch (event.type) {
    case SDL_QUIT:
      pending_.push_back({KeyEvent::Kind::Close, 0});
      return;
    case SDL_WINDOWEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      HandleWindowEvent(event);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      raw.type = event.type == SDL_KEYDOWN ? RawKey::Type::Down : RawKey::Type::Up;
      raw.keycode = event.key.keysym.sym;
      raw.scancode = event.key.keysym.scancode;
      raw.modifiers = event.key.keysym.mod;
      raw.repeat = event.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      raw.type = RawKey::Type::Text;
      raw.text =
          std::string_view(event.text.text, strnlen(event.text.text, sizeof event.text.text));
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      HandlePointerEvent(event);
      return;
    default:
      return;
  }
  KeyMapOutput out = MapKey(key_state_, keyboard_flags, raw);
  pending_.insert(pending_.end(), out.keys.begin(), out.keys.end());
  if (out.toggle_full_screen) ToggleFullScreen();
}

// The renderer's logical size makes SDL hand mouse positions over in the picture's pixels
// already; on the window's own surface the picture sits where FitPicture put it, so the
// position goes back through that whole-number scale and offset. Beyond the picture it
// falls outside 0..639 and 0..479.
void SdlBackend::SetPointer(int window_x, int window_y) {
  if (renderer_ != nullptr) {
    pointer_x_ = window_x;
    pointer_y_ = window_y;
    return;
  }
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const PictureLayout layout = FitPicture(width, height);
  const auto back = [&](int v, int offset) {
    const int d = v - offset;
    return d >= 0 ? d / layout.scale : -1 - (-d - 1) / layout.scale;
  };
  pointer_x_ = back(window_x, layout.x);
  pointer_y_ = back(window_y, layout.y);
}

void SdlBackend::HandlePointerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      // Motion comes in a stream: a move still waiting is replaced by the newer one.
      const bool moved_last = !pending_.empty() &&
                              pending_.back().kind == KeyEvent::Kind::Pointer &&
                              pending_.back().pointer == PointerAction::Move;
      if (moved_last) pending_.pop_back();
      SetPointer(event.motion.x, event.motion.y);
      PushPointer(PointerAction::Move);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      // A press comes where the last move left the pointer: one somewhere else moves first.
      {
        const int last_x = pointer_x_, last_y = pointer_y_;
        SetPointer(event.button.x, event.button.y);
        if (pointer_x_ != last_x || pointer_y_ != last_y) PushPointer(PointerAction::Move);
      }
      if (event.button.button == SDL_BUTTON_LEFT) {
        PushPointer(PointerAction::LeftPress, event.button.clicks);
      } else {
        PushPointer(PointerAction::RightPress);
      }
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      notches = std::clamp(notches, -kMostWheelNotches, kMostWheelNotches);
      for (int i = 0; i < std::abs(notches); ++i) {
        PushPointer(notches > 0 ? PointerAction::WheelUp : PointerAction::WheelDown);
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::PushPointer(PointerAction action, int clicks) {
  pending_.push_back(key::Pointer(action, pointer_x_, pointer_y_, clicks));
}

void SdlBackend::ShowPointerFor(const Pc& pc) {
  const bool over_drawing = PointerOverDrawing(pc, pointer_x_, pointer_y_);
  if (over_drawing == pointer_hidden_) return;
  pointer_hidden_ = over_drawing;
  SDL_ShowCursor(over_drawing ? SDL_DISABLE : SDL_ENABLE);
}

KeyEvent SdlBackend::wait_key(Pc& pc) {
  present(pc);
  ShowPointerFor(pc);
  while (pending_.empty()) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      // The event queue failed; wait a little rather than spin.
      SDL_Delay(10);
      continue;
    }
    HandleEvent(event, pc.keyboard_flags);
    ShowPointerFor(pc);
  }
  // Moves that came meanwhile are gathered into one before the first is handed over.
  SDL_Event event;
  while (pending_.size() == 1 && pending_.front().kind == KeyEvent::Kind::Pointer &&
         pending_.front().pointer == PointerAction::Move && SDL_PollEvent(&event) != 0) {
    HandleEvent(event, pc.keyboard_flags);
  }
  ShowPointerFor(pc);
  KeyEvent key = pending_.front();
  pending_.pop_front();
  return key;
}

bool SdlBackend::key_waiting(Pc& pc) {
  present(pc);
  SDL_Event event;
  while (pending_.empty() && SDL_PollEvent(&event) != 0) HandleEvent(event, pc.keyboard_flags);
  return !pending_.empty();
}

void SdlBackend::sleep_ms(int ms) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
  for (;;) {
    // Keys and the close request stay queued for wait_key; only the window is kept up.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1 ||
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET,
                          SDL_RENDER_DEVICE_RESET) == 1) {
      HandleWindowEvent(event);
    }
    Uint64 now = SDL_GetTicks64();
    if (now >= deadline) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, 10)));
  }
}

}  // namespace rw
