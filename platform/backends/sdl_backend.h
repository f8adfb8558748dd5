// The window back-end: one SDL2 window that shows the graphics framebuffer or the text
// cells, turns the window system's key events into the PC's key codes (sdl_keys.h) and
// plays the speaker as a square wave. Only the sdl_*.cpp files include SDL; this header
// names SDL's types by forward declaration alone.
// The picture itself, and its choices, are picture.h's. Chosen here: the picture reaches
// the window through the window's own surface: the back-end scales it by whole numbers
// itself and sends the window only the rectangles that changed, so a present costs what
// changed. SDL's renderer, which redraws the whole window for any change, stands in where
// the video driver gives no surface (or one of another pixel layout). Either way the
// picture sits in the middle of the window at the largest whole scale that fits, on black.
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
struct SDL_Thread;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace rw {

// Why the window cannot be shown, or empty when it can: SDL would quietly pick an
// invisible driver when there is no display and none was asked for.
std::string DisplayProblem(const char* sdl_videodriver, const char* display,
                           const char* wayland_display);

// Where the 640 x 480 picture goes in a window of the given size: the largest whole scale
// that fits (at least 1), centred; the offsets are negative when even 1x does not fit.
struct PictureLayout {
  int scale = 1, x = 0, y = 0;
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};
PictureLayout FitPicture(int width, int height);

// How the picture reaches the window.
enum class WindowPath : uint8_t {
  Surface,   // the window's own surface, where the video driver gives one
  Renderer,  // SDL's renderer
};

// What the window shows, for the tests: its size and its pixels, ARGB, row by row.
struct WindowPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

// What the presents have done, for the tests and the benchmarks.
struct PresentStats {
  int shown = 0;                 // presents that changed the window
  int64_t pixels_converted = 0;  // framebuffer pixels converted and uploaded, in all
  PictureRect last;              // the rectangle around what the last of them showed
  int last_rects = 0;            // and how many rectangles it showed
};

class SdlBackend : public Backend {
 public:
  // Opens the window; returns null and sets error when there is no display to use. The
  // window shows the picture at a whole-number scale: the largest that fits the desktop,
  // or the given one. The renderer is used where no window surface can be had, or when
  // asked for (the tests and benchmarks compare the two).
  static std::unique_ptr<SdlBackend> Open(std::string& error, int scale = 0,
                                          WindowPath path = WindowPath::Surface);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Converts and uploads only what changed since the last present (the rectangle around
  // the changed pixels in graphics mode), and shows nothing new when nothing changed.
  void present(const Pc& pc) override;
  const PresentStats& present_stats() const { return stats_; }
  WindowPath window_path() const {
    return renderer_ != nullptr ? WindowPath::Renderer : WindowPath::Surface;
  }
  WindowPixels ReadWindow();
  // Gives the window a new size, as the user's dragging of its border does.
  void ResizeWindow(int width, int height);
  KeyEvent wait_key(Pc& pc) override;
  bool key_waiting(Pc& pc) override;
  // The first tone waits for the sound device if it is still opening, so that it sounds
  // its whole length.
  void sound(int hz) override;
  void no_sound() override;
  void sleep_ms(int ms) override;
  // Waits until the sound device has been opened or found missing; true when it opened.
  bool SpeakerOpened();

 private:
  struct Speaker;  // the audio device and the tone it plays
  // Closes the audio device of a speaker and deletes it.
  struct SpeakerCloser {
    void operator()(Speaker* speaker) const;
  };

  SdlBackend() = default;
  // Feeds one SDL event into the pending keys or the window's upkeep.
  void HandleEvent(const SDL_Event& event, uint8_t& keyboard_flags);
  // Feeds one mouse event into the pending keys as pointer events.
  void HandlePointerEvent(const SDL_Event& event);
  void PushPointer(PointerAction action, int clicks = 0);
  // A window position in the picture's pixels.
  void SetPointer(int window_x, int window_y);
  // The system's pointer is hidden where the cursor mark stands for it: over the drawing
  // area of the graphics screen.
  void ShowPointerFor(const Pc& pc);
  void HandleWindowEvent(const SDL_Event& event);
  // Readies the window for the picture: its surface, or the renderer and its texture
  // (also when the surface cannot be used); false when neither can be had.
  bool StartPicture(WindowPath path);
  // Shows the rectangles of the picture that have just changed in the window.
  void Show(const std::vector<PictureRect>& rects);
  // Scales the rectangle r of the picture shown into the window's surface; returns the
  // rectangle of the surface it wrote.
  SDL_Rect ShowOnSurface(PictureRect r, SDL_Surface* surface);
  // Shows the whole picture again on a black window (after a resize or an expose).
  void Redraw();
  void ToggleFullScreen();
  // Makes the streaming texture again after the renderer lost it.
  void RecreateTexture();
  // Starts opening the sound device, once, beside the start-up: looking for a device
  // that is not there can take a tenth of a second. Without one the speaker stays silent.
  void StartSpeaker();
  // Opens the sound device: on the thread StartSpeaker started, or at once without one.
  void OpenSpeaker();
  // The speaker once its device has been tried; null when there is none.
  Speaker* ReadySpeaker();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_started_ = false;
  // The window surface the whole picture was last painted on, with its pixels and size
  // by which a new one is known (a resize replaces it; the pointer alone may come back).
  SDL_Surface* surface_ = nullptr;
  void* surface_pixels_ = nullptr;
  int surface_width_ = 0, surface_height_ = 0;
  // The window's size before it went full screen, given back when it leaves.
  int windowed_width_ = 0, windowed_height_ = 0;

  // The screen state last shown, so a present shows only what differs from it and one
  // with nothing changed costs a comparison; and the picture built from it for the
  // renderer's texture and for the text screen (graphics go to a surface straight).
  std::vector<uint32_t> pixels_;
  std::unique_ptr<Pc> shown_;
  // What the present at hand changed, and the window's rectangles it sends; kept to
  // spare an allocation each time.
  std::vector<PictureRect> changed_;
  std::vector<SDL_Rect> sent_;
  PresentStats stats_;

  KeyMapState key_state_;
  std::deque<KeyEvent> pending_;
  // Where the pointer was last seen, in the picture's pixels, and whether it is hidden.
  int pointer_x_ = -1, pointer_y_ = -1;
  bool pointer_hidden_ = false;

  // Written by the thread speaker_opener_ alone until it has been waited for.
  std::unique_ptr<Speaker, SpeakerCloser> speaker_;
  SDL_Thread* speaker_opener_ = nullptr;
};

}  // namespace rw
