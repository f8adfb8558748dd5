// The page's back-end: the program in a browser, behind the same seam as the window. The
// picture goes onto the page's canvas, keys come from the browser's key events through
// the window's own key map (browser_keys.h, sdl_keys.h), the speaker is a Web Audio
// square wave, and the program's folders live in the browser's storage, written back
// whenever they have changed by the time the program waits for a key. Only the web_*.cpp
// files include Emscripten's headers; the page's other half is web/page.js.
//
// Choices made here:
// - The whole picture is rebuilt when anything on it changed: a browser paints a frame
//   at a time, and a rebuild takes a small part of one.
// - A key is read as soon as the browser hands it over; the program waits with the
//   browser's event loop running, so the page stays alive however long it waits.
// - A program that only asks whether a key is waiting, without ever waiting for one,
//   still lets the browser run its events every 20 ms.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/pc.h"
#include "platform/backends/sdl_keys.h"

namespace rw {

// Mounts the browser's storage at each folder (made when missing) and loads what it
// holds; returns once it has. False when the browser keeps nothing (the folders then
// live only as long as the page).
bool OpenBrowserStorage(const std::vector<std::string>& folders);

// What the page asks of the program between keys; the entry fills them in.
struct PageRequests {
  // The file in the current directory that holds the current plan; empty for none.
  std::function<std::string()> current_plan_file;
  // Keeps an uploaded file in the current directory; why not, when it was refused.
  std::function<std::optional<std::string>(std::string_view name, std::string_view bytes)>
      keep_upload;
  // No upload is read when it is larger than this.
  size_t max_upload_bytes = 0;
};

class WebBackend : public Backend {
 public:
  // Folders in the browser's storage (OpenBrowserStorage) whose changes are written back.
  explicit WebBackend(std::vector<std::string> stored_folders);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  void present(const Pc& pc) override;
  KeyEvent wait_key(Pc& pc) override;
  bool key_waiting(Pc& pc) override;
  void sound(int hz) override;
  void no_sound() override;
  void sleep_ms(int ms) override;

  // Hands a file to the user's disk, as a download named name.
  void OfferDownload(std::string_view name, std::string_view bytes, std::string_view type);
  // Writes the stored folders back now, when anything in them changed since last time.
  void StoreChanges();
  // Tells the page the program has ended with this code; the page's requests then go
  // unanswered.
  void Ended(int exit_code);

  PageRequests requests;

  // The page's requests arrive here (web_backend.cpp's exports call them); an answer
  // lives until the next request.
  const char* AnswerCurrentPlanFile();
  const char* AnswerUpload(std::string_view name, std::string_view bytes);

 private:
  // Takes the key events the browser has queued into pending_.
  void TakeBrowserKeys(uint8_t& keyboard_flags);
  // What the stored folders hold, as names, sizes and times, to tell when they changed.
  std::string StorageFingerprint() const;

  std::vector<std::string> stored_folders_;
  std::string stored_fingerprint_;
  std::vector<uint32_t> pixels_;
  std::unique_ptr<Pc> shown_;
  KeyMapState key_state_;
  std::deque<KeyEvent> pending_;
  // Where the last pointer event left the pointer, in the picture's pixels, and whether
  // the page hides the system's pointer there.
  int pointer_x_ = -1, pointer_y_ = -1;
  bool pointer_hidden_ = false;
  // Queues one pointer event from the page (PointerAction's number, where, clicks).
  void TakePointer(int action, int x, int y, int clicks);
  // Hides the system's pointer over the drawing area in graphics mode, shows it elsewhere.
  void ShowPointerFor(const Pc& pc);
  double last_yield_ms_ = 0;
  std::string answer_;
};

}  // namespace rw
