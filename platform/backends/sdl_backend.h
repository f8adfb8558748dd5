// The window back-end: one SDL2 window that shows the graphics framebuffer or the text
// cells, turns the window system's key events into the PC's key codes (sdl_keys.h) and
// plays the speaker as a square wave. Only the sdl_*.cpp files include SDL; this header
// names SDL's types by forward declaration alone.
// The picture itself, and its choices, are picture.h's.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/pc.h"
#include "platform/backends/picture.h"
#include "platform/backends/sdl_keys.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace rw {

// Why the window cannot be shown, or empty when it can: SDL would quietly pick an
// invisible driver when there is no display and none was asked for.
std::string DisplayProblem(const char* sdl_videodriver, const char* display,
                           const char* wayland_display);

// What the presents have done, for the tests and the benchmarks.
struct PresentStats {
  int shown = 0;                 // presents that changed the window
  int64_t pixels_converted = 0;  // framebuffer pixels converted and uploaded, in all
  PictureRect last;              // the rectangle the last of them uploaded
};

class SdlBackend : public Backend {
 public:
  // Opens the window; returns null and sets error when there is no display to use. The
  // window shows the picture at a whole-number scale: the largest that fits the desktop,
  // or the given one.
  static std::unique_ptr<SdlBackend> Open(std::string& error, int scale = 0);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Converts and uploads only what changed since the last present (the rectangle around
  // the changed pixels in graphics mode), and shows nothing new when nothing changed.
  void present(const Pc& pc) override;
  const PresentStats& present_stats() const { return stats_; }
  KeyEvent wait_key(Pc& pc) override;
  bool key_waiting(Pc& pc) override;
  void sound(int hz) override;
  void no_sound() override;
  void sleep_ms(int ms) override;

 private:
  struct Speaker;  // the audio device and the tone it plays
  // Closes the audio device of a speaker and deletes it.
  struct SpeakerCloser {
    void operator()(Speaker* speaker) const;
  };

  SdlBackend() = default;
  // Feeds one SDL event into the pending keys or the window's upkeep.
  void HandleEvent(const SDL_Event& event, uint8_t& keyboard_flags);
  void HandleWindowEvent(const SDL_Event& event);
  // Shows the last uploaded picture again (after a resize or an expose).
  void Redraw();
  void ToggleFullScreen();
  // Makes the streaming texture again after the renderer lost it.
  void RecreateTexture();
  // Opens the sound device, once, at start-up; without one the speaker stays silent.
  void OpenSpeaker();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_started_ = false;

  // The picture last uploaded, and the screen state it was built from, so a present
  // converts only what differs from it and one with nothing changed costs a comparison.
  std::vector<uint32_t> pixels_;
  std::unique_ptr<Pc> shown_;
  PresentStats stats_;

  KeyMapState key_state_;
  std::deque<KeyEvent> pending_;

  std::unique_ptr<Speaker, SpeakerCloser> speaker_;
};

}  // namespace rw
