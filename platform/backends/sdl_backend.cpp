// The window back-end over SDL2: the window and its scaling, the picture built from the
// framebuffer or the text cells, the key mapping into PC key codes, and the speaker.
// The program's state stays in Pc; this file only shows it and brings keys in.
#include "platform/backends/sdl_backend.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/console/cp437.h"
#include "platform/graphics/font_data.h"
#include "platform/console/keys.h"
#include "platform/graphics/palette.h"

namespace rw {

namespace {

constexpr int kGlyphHeight = 16;
constexpr int kGlyphWidth = 8;
// The 400 rows of the text screen sit in the middle of the 480-row picture.
constexpr int kTextTop = (kScreenHeight - kTextRows * kGlyphHeight) / 2;

// Number-pad keys by the label they show with Num Lock on; keys.h says what each gives.
struct PadKeycode {
  int keycode;
  char label;
};

constexpr PadKeycode kPadKeycodes[] = {
    {SDLK_KP_0, '0'},     {SDLK_KP_1, '1'},        {SDLK_KP_2, '2'},      {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},     {SDLK_KP_5, '5'},        {SDLK_KP_6, '6'},      {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},     {SDLK_KP_9, '9'},        {SDLK_KP_PERIOD, '.'}, {SDLK_KP_PLUS, '+'},
    {SDLK_KP_MINUS, '-'}, {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_DIVIDE, '/'}, {SDLK_KP_ENTER, '\r'},
};

struct GreyKey {
  int keycode;
  uint8_t scan;
};

constexpr GreyKey kGreyKeys[] = {
    {SDLK_HOME, scan::Home},  {SDLK_UP, scan::Up},         {SDLK_PAGEUP, scan::PgUp},
    {SDLK_LEFT, scan::Left},  {SDLK_RIGHT, scan::Right},   {SDLK_END, scan::End},
    {SDLK_DOWN, scan::Down},  {SDLK_PAGEDOWN, scan::PgDn}, {SDLK_INSERT, scan::Ins},
    {SDLK_DELETE, scan::Del},
};

using key::Char;
using key::Special;

// The letter (0 for a to 25 for z) of a letter key, or -1. Layouts whose letter keys type
// other scripts are taken by the key's place, so Alt- and Ctrl-letters still work there.
int LetterOf(int keycode, int scancode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return keycode - SDLK_a;
  bool other_script = keycode >= 0x80 && (keycode & SDLK_SCANCODE_MASK) == 0;
  if (other_script && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return scancode - SDL_SCANCODE_A;
  }
  return -1;
}

bool IsModifierKey(int keycode) {
  switch (keycode) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// Decodes UTF-8, skipping malformed bytes.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = lead < 0x80             ? 0
                   : (lead & 0xE0) == 0xC0 ? 1
                   : (lead & 0xF0) == 0xE0 ? 2
                   : (lead & 0xF8) == 0xF0 ? 3
                                           : 4;
    if (extra > 3 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t k = 1;
    for (; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (k <= extra) {
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

void TypeText(const std::vector<char32_t>& text, KeyMapOutput& out) {
  for (char32_t c : text) {
    if (uint8_t code = Cp437Code(c); code != 0) out.keys.push_back(Char(code));
  }
}

// True when typed text is the key's own character (either case, for ASCII), as a plain
// Alt's key brings it.
bool IsOwnCharacter(const std::vector<char32_t>& text, char32_t own) {
  if (text.size() != 1) return false;
  auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return text[0] == own || lower(text[0]) == lower(own);
}

// MapKey for one event, once a waiting right-Alt key has been settled.
void MapEvent(KeyMapState& state, uint8_t& keyboard_flags, const RawKey& in, KeyMapOutput& out) {
  const bool shift = (in.modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (in.modifiers & KMOD_CTRL) != 0;
  const bool alt = (in.modifiers & KMOD_ALT) != 0;

  if (in.type == RawKey::Type::Text) {
    if (state.drop_next_text) {
      state.drop_next_text = false;
      return;
    }
    TypeText(DecodeUtf8(in.text), out);
    return;
  }

  if (in.type == RawKey::Type::Up) {
    // Letting go of Alt types the character whose code was entered on the number pad.
    bool alt_key = in.keycode == SDLK_LALT || in.keycode == SDLK_RALT;
    if (alt_key && !alt) {
      if (state.alt_digits > 0 && state.alt_code != 0) {
        out.keys.push_back(Char(static_cast<uint8_t>(state.alt_code)));
      }
      state.alt_code = 0;
      state.alt_digits = 0;
    }
    return;
  }

  if (IsModifierKey(in.keycode)) return;
  // A key taken from its key-down, or pressed with Ctrl or Alt, is not also text.
  state.drop_next_text = ctrl || alt;

  if (in.keycode == SDLK_NUMLOCKCLEAR) {
    if (!in.repeat) keyboard_flags ^= kNumLockBit;
    return;
  }

  const PadKeycode* pad = nullptr;
  for (const PadKeycode& key : kPadKeycodes) {
    if (key.keycode == in.keycode) pad = &key;
  }
  if (pad != nullptr) {
    // The number pad's own text events never count: its keys are mapped here.
    state.drop_next_text = true;
    const bool digit = pad->label >= '0' && pad->label <= '9';
    if (alt && !ctrl && digit) {
      if (!in.repeat) {
        state.alt_code = (state.alt_code * 10 + (pad->label - '0')) % 256;
        ++state.alt_digits;
      }
      return;
    }
    state.alt_code = 0;
    state.alt_digits = 0;
    if (ctrl || alt) return;
    const auto k = NumberPadKey(key::PadKey{pad->label}, (keyboard_flags & kNumLockBit) != 0);
    if (k) out.keys.push_back(*k);
    return;
  }

  state.alt_code = 0;
  state.alt_digits = 0;

  switch (in.keycode) {
    case SDLK_RETURN:
      state.drop_next_text = true;
      if (alt) {
        if (!in.repeat) out.toggle_full_screen = true;
      } else if (!ctrl) {
        out.keys.push_back(key::Enter);
      }
      return;
    case SDLK_ESCAPE:
      state.drop_next_text = true;
      if (!alt) out.keys.push_back(key::Esc);
      return;
    case SDLK_BACKSPACE:
      state.drop_next_text = true;
      if (!alt) out.keys.push_back(ctrl ? key::CtrlBackspace : key::Backspace);
      return;
    case SDLK_TAB:
      state.drop_next_text = true;
      if (!shift && !ctrl && !alt) out.keys.push_back(key::Tab);
      return;
    default:
      break;
  }

  if (in.keycode >= SDLK_F1 && in.keycode <= SDLK_F10) {
    state.drop_next_text = true;
    int index = in.keycode - SDLK_F1;
    if (!shift && !ctrl && !alt) {
      out.keys.push_back(Special(static_cast<uint8_t>(scan::F1 + index)));
    } else if (ctrl && !shift && !alt && in.keycode == SDLK_F10) {
      out.keys.push_back(Special(scan::CtrlF10));
    }
    return;
  }

  for (const GreyKey& grey : kGreyKeys) {
    if (grey.keycode != in.keycode) continue;
    state.drop_next_text = true;
    if (!ctrl && !alt) out.keys.push_back(Special(grey.scan));
    return;
  }

  // Character keys. With AltGr they type what their text event brings; a right Alt alone
  // may be AltGr or a plain Alt, so the key waits for its text to tell.
  const int letter = LetterOf(in.keycode, in.scancode);
  const uint8_t alt_scan = letter >= 0 ? AltScanCode(static_cast<char>('A' + letter)) : uint8_t{0};
  const bool left_alt = (in.modifiers & KMOD_LALT) != 0;
  const bool right_alt = (in.modifiers & KMOD_RALT) != 0;
  if (!ctrl && !left_alt && (in.modifiers & KMOD_MODE) != 0) {
    state.drop_next_text = false;
    return;
  }
  if (!ctrl && !left_alt && right_alt) {
    state.drop_next_text = false;
    state.right_alt_waiting = true;
    state.right_alt_own = (in.keycode & SDLK_SCANCODE_MASK) == 0 ? in.keycode : 0;
    state.right_alt_scan = alt_scan;
    return;
  }
  if (letter >= 0) {
    if (alt && !ctrl) {
      out.keys.push_back(Special(alt_scan));
    } else if (ctrl && !alt) {
      out.keys.push_back(key::Ctrl(static_cast<char>('A' + letter)));
    }
  }
  // Any other key: a printable one arrives as its text event, the rest are dropped.
}

}  // namespace

KeyMapOutput MapKey(KeyMapState& state, uint8_t& keyboard_flags, const RawKey& in) {
  KeyMapOutput out;
  if (state.right_alt_waiting) {
    state.right_alt_waiting = false;
    if (in.type == RawKey::Type::Text) {
      const std::vector<char32_t> text = DecodeUtf8(in.text);
      if (!IsOwnCharacter(text, state.right_alt_own)) {
        TypeText(text, out);  // AltGr's character
      } else if (state.right_alt_scan != 0) {
        out.keys.push_back(Special(state.right_alt_scan));
      }
      return out;
    }
    // No text came with the key: the right Alt was a plain Alt.
    if (state.right_alt_scan != 0) out.keys.push_back(Special(state.right_alt_scan));
  }
  MapEvent(state, keyboard_flags, in, out);
  return out;
}

std::string DisplayProblem(const char* sdl_videodriver, const char* display,
                           const char* wayland_display) {
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(sdl_videodriver) || set(display) || set(wayland_display)) return {};
  return "Roomwise needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is "
         "set. Start it from a desktop session, or choose a video driver with "
         "SDL_VIDEODRIVER.";
}

// The speaker: an audio device playing a square wave at the frequency last asked for.
struct SdlBackend::Speaker {
  SDL_AudioDeviceID device = 0;
  int rate = 0;
  std::atomic<int> hz{0};
  double phase = 0;  // only the audio thread touches it

  static void Fill(void* user, Uint8* stream, int length) {
    auto& speaker = *static_cast<Speaker*>(user);
    auto* samples = reinterpret_cast<float*>(stream);
    int count = length / static_cast<int>(sizeof(float));
    int hz = speaker.hz.load(std::memory_order_relaxed);
    double step = speaker.rate > 0 ? static_cast<double>(hz) / speaker.rate : 0;
    for (int i = 0; i < count; ++i) {
      if (hz <= 0) {
        samples[i] = 0;
        continue;
      }
      speaker.phase += step;
      if (speaker.phase >= 1) speaker.phase -= static_cast<int>(speaker.phase);
      samples[i] = speaker.phase < 0.5 ? 0.2f : -0.2f;
    }
  }
};

namespace {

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

bool IsInvisibleDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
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

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string& error, int scale) {
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  error = DisplayProblem(requested, SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
  if (!error.empty()) return nullptr;

  // Ctrl-C in the terminal ends the program as usual; it is not the close button.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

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
  if (backend->window_ != nullptr) {
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, 0);
    if (backend->renderer_ == nullptr) {
      backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (backend->renderer_ != nullptr) {
    backend->RecreateTexture();
  }
  if (backend->texture_ == nullptr) {
    error = std::string("Roomwise cannot open its window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(backend->window_, kScreenWidth, kScreenHeight);
  SDL_RenderSetLogicalSize(backend->renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(backend->renderer_, SDL_TRUE);
  SDL_StartTextInput();
  backend->pixels_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF000000u);
  backend->Redraw();
  backend->OpenSpeaker();
  return backend;
}

void SdlBackend::OpenSpeaker() {
  // The sound libraries report a missing device on standard error, line after line, and
  // the terminal belongs to the farewell: their messages go nowhere while the device opens.
  std::fflush(stderr);
  const int saved_stderr = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_stderr >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);

  // Audio starts on its own, after video: with no sound device it stays silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    auto speaker = std::make_unique<Speaker>();
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Speaker::Fill;
    want.userdata = speaker.get();
    speaker->device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (speaker->device != 0) {
      speaker->rate = have.freq;
      speaker_ = std::move(speaker);
    } else {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  std::fflush(stderr);
  if (saved_stderr >= 0) {
    dup2(saved_stderr, STDERR_FILENO);
    close(saved_stderr);
  }
}

SdlBackend::~SdlBackend() {
  if (speaker_ != nullptr) {
    SDL_CloseAudioDevice(speaker_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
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
    default:
      return;
  }
  KeyMapOutput out = MapKey(key_state_, keyboard_flags, raw);
  pending_.insert(pending_.end(), out.keys.begin(), out.keys.end());
  if (out.toggle_full_screen) ToggleFullScreen();
}

KeyEvent SdlBackend::wait_key(Pc& pc) {
  present(pc);
  while (pending_.empty()) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      // The event queue failed; wait a little rather than spin.
      SDL_Delay(10);
      continue;
    }
    HandleEvent(event, pc.keyboard_flags);
  }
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

void SdlBackend::sound(int hz) {
  if (hz <= 0) {
    no_sound();
    return;
  }
  if (speaker_ == nullptr) return;
  speaker_->hz.store(std::min(hz, speaker_->rate / 2), std::memory_order_relaxed);
  SDL_PauseAudioDevice(speaker_->device, 0);
}

void SdlBackend::no_sound() {
  if (speaker_ == nullptr) return;
  speaker_->hz.store(0, std::memory_order_relaxed);
  SDL_PauseAudioDevice(speaker_->device, 1);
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
