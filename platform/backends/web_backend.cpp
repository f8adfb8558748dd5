// The page's back-end over the browser (see web_backend.h). The JavaScript half, page.js,
// keeps the canvas, the queue of key events, the audio and the buttons; what is written
// here in JavaScript only hands things across. The program waits for keys and sleeps
// through Asyncify, so its blocking loops run as they are.
#include "platform/backends/web_backend.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/backends/browser_keys.h"
#include "platform/console/keys.h"
#include "platform/backends/picture.h"

namespace {

// Bits of a key event's flags, as page.js packs them.
constexpr int kKeyDown = 1, kKeyShift = 2, kKeyCtrl = 4, kKeyAlt = 8, kKeyAltGraph = 16,
              kKeyRepeat = 32;
// A pointer event rather than a key: its action, place and clicks are in the four ints.
constexpr int kPointerEvent = 64;

}  // namespace

// clang-format off
EM_ASYNC_JS(int, web_open_storage, (const char* folders), {
  return await Module.roomwisePage.openStorage(UTF8ToString(folders).split('\n'));
});

EM_ASYNC_JS(void, web_store, (), {
  await Module.roomwisePage.store();
});

EM_JS(void, web_attach, (void* backend), {
  Module.roomwisePage.attach(backend);
});

EM_JS(void, web_show, (const uint32_t* pixels, const uint8_t* cells, int graphics), {
  Module.roomwisePage.show(pixels, cells, graphics);
});

// The next event the browser queued: for a key its code and key as text, for the pointer
// its action, x, y and clicks in pointer[0..3]; and its flags; -1 when none is queued.
EM_JS(int, web_take_key, (char* code, int code_size, char* key, int key_size, int* pointer), {
  const e = Module.roomwisePage.takeKey();
  if (!e) return -1;
  if (e.pointer !== undefined) {
    HEAP32.set([e.pointer, e.x, e.y, e.clicks], pointer >> 2);
    return e.flags;
  }
  stringToUTF8(e.code, code, code_size);
  stringToUTF8(e.key, key, key_size);
  return e.flags;
});

EM_JS(void, web_hide_pointer, (int hidden), { Module.roomwisePage.hidePointer(hidden); });

EM_ASYNC_JS(void, web_wait_for_key, (), {
  await Module.roomwisePage.keyQueued();
});

EM_JS(void, web_sound, (int hz), { Module.roomwisePage.sound(hz); });

EM_JS(void, web_download, (const char* name, const uint8_t* bytes, int size, const char* type), {
  Module.roomwisePage.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size),
                               UTF8ToString(type));
});

EM_JS(void, web_ended, (int code), { Module.roomwisePage.ended(code); });
// clang-format on

// The page's requests, called from page.js between the program's steps.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* roomwise_current_plan_file(rw::WebBackend* backend) {
  return backend->AnswerCurrentPlanFile();
}
EMSCRIPTEN_KEEPALIVE double roomwise_upload_limit(rw::WebBackend* backend) {
  return static_cast<double>(backend->requests.max_upload_bytes);
}
EMSCRIPTEN_KEEPALIVE const char* roomwise_keep_upload(rw::WebBackend* backend, const char* name,
                                                      const uint8_t* bytes, int size) {
  return backend->AnswerUpload(name, std::string_view(reinterpret_cast<const char*>(bytes),
                                                      static_cast<size_t>(std::max(size, 0))));
}
}

namespace rw {

bool OpenBrowserStorage(const std::vector<std::string>& folders) {
  std::string joined;
  for (const std::string& f : folders) joined += (joined.empty() ? "" : "\n") + f;
  return web_open_storage(joined.c_str()) != 0;
}

WebBackend::WebBackend(std::vector<std::string> stored_folders)
    : stored_folders_(std::move(stored_folders)),
      pixels_(static_cast<size_t>(kScreenWidth) * kScreenHeight, Rgba(kPalette[0])) {
  stored_fingerprint_ = StorageFingerprint();
  web_attach(this);
}

WebBackend::~WebBackend() { web_attach(nullptr); }

void WebBackend::present(const Pc& pc) {
  if (shown_ != nullptr && SamePicture(*shown_, pc)) return;
  BuildPicture(pc, pixels_.data(), Rgba);
  if (shown_ == nullptr) shown_ = std::make_unique<Pc>();
  *shown_ = pc;
  web_show(pixels_.data(), pc.cells.data(), pc.display_mode == DisplayMode::Graphics ? 1 : 0);
}

void WebBackend::TakeBrowserKeys(uint8_t& keyboard_flags) {
  // Pointer events come in the same queue as the keys, in the order they happened.
  char code[32], key[32];
  int pointer[4];
  for (int flags; (flags = web_take_key(code, sizeof code, key, sizeof key, pointer)) >= 0;) {
    if ((flags & kPointerEvent) != 0) {
      TakePointer(pointer[0], pointer[1], pointer[2], pointer[3]);
      continue;
    }
    BrowserKey in;
    in.down = (flags & kKeyDown) != 0;
    in.code = code;
    in.key = key;
    in.shift = (flags & kKeyShift) != 0;
    in.ctrl = (flags & kKeyCtrl) != 0;
    in.alt = (flags & kKeyAlt) != 0;
    in.alt_graph = (flags & kKeyAltGraph) != 0;
    in.repeat = (flags & kKeyRepeat) != 0;
    for (const RawKey& raw : RawKeysOf(in)) {
      const KeyMapOutput out = MapKey(key_state_, keyboard_flags, raw);
      pending_.insert(pending_.end(), out.keys.begin(), out.keys.end());
    }
  }
}

void WebBackend::TakePointer(int action, int x, int y, int clicks) {
  const auto what = static_cast<PointerAction>(std::clamp(action, 0, 4));
  const auto push = [&](PointerAction a, int n) {
    pending_.push_back(key::Pointer(a, pointer_x_, pointer_y_, n));
  };
  if (what == PointerAction::Move) {
    // Motion comes in a stream: a move still waiting is replaced by the newer one.
    if (!pending_.empty() && pending_.back().kind == KeyEvent::Kind::Pointer &&
        pending_.back().pointer == PointerAction::Move) {
      pending_.pop_back();
    }
    pointer_x_ = x;
    pointer_y_ = y;
    push(what, 0);
    return;
  }
  if (what == PointerAction::LeftPress || what == PointerAction::RightPress) {
    // A press comes where the last move left the pointer: one somewhere else moves first.
    if (x != pointer_x_ || y != pointer_y_) {
      pointer_x_ = x;
      pointer_y_ = y;
      push(PointerAction::Move, 0);
    }
    push(what, what == PointerAction::LeftPress ? std::clamp(clicks, 1, 255) : 0);
    return;
  }
  for (int i = 0; i < std::clamp(clicks, 1, kMostWheelNotches); ++i) push(what, 0);
}

void WebBackend::ShowPointerFor(const Pc& pc) {
  const bool over_drawing = PointerOverDrawing(pc, pointer_x_, pointer_y_);
  if (over_drawing == pointer_hidden_) return;
  pointer_hidden_ = over_drawing;
  web_hide_pointer(over_drawing ? 1 : 0);
}

KeyEvent WebBackend::wait_key(Pc& pc) {
  present(pc);
  StoreChanges();
  TakeBrowserKeys(pc.keyboard_flags);
  ShowPointerFor(pc);
  while (pending_.empty()) {
    web_wait_for_key();
    TakeBrowserKeys(pc.keyboard_flags);
    ShowPointerFor(pc);
  }
  last_yield_ms_ = emscripten_get_now();
  const KeyEvent k = pending_.front();
  pending_.pop_front();
  return k;
}

bool WebBackend::key_waiting(Pc& pc) {
  present(pc);
  TakeBrowserKeys(pc.keyboard_flags);
  if (pending_.empty() && emscripten_get_now() - last_yield_ms_ >= 20) {
    emscripten_sleep(0);
    last_yield_ms_ = emscripten_get_now();
    TakeBrowserKeys(pc.keyboard_flags);
  }
  return !pending_.empty();
}

void WebBackend::sound(int hz) { web_sound(std::max(hz, 0)); }

void WebBackend::no_sound() { web_sound(0); }

void WebBackend::sleep_ms(int ms) {
  emscripten_sleep(static_cast<unsigned>(std::max(ms, 0)));
  last_yield_ms_ = emscripten_get_now();
}

void WebBackend::OfferDownload(std::string_view name, std::string_view bytes,
                               std::string_view type) {
  const std::string n(name), t(type);
  web_download(n.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
               static_cast<int>(bytes.size()), t.c_str());
}

std::string WebBackend::StorageFingerprint() const {
  std::string print;
  for (const std::string& folder : stored_folders_) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) continue;
    std::vector<std::string> entries;
    while (const dirent* e = readdir(dir)) {
      struct stat st {};
      const std::string path = folder + "/" + e->d_name;
      if (stat(path.c_str(), &st) != 0) continue;
      entries.push_back(path + ":" + std::to_string(st.st_size) + ":" +
                        std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec) + "\n");
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    for (const std::string& e : entries) print += e;
  }
  return print;
}

void WebBackend::StoreChanges() {
  std::string now = StorageFingerprint();
  if (now == stored_fingerprint_) return;
  stored_fingerprint_ = std::move(now);
  web_store();
}

void WebBackend::Ended(int exit_code) {
  requests = {};
  StoreChanges();
  web_ended(exit_code);
}

const char* WebBackend::AnswerCurrentPlanFile() {
  answer_ = requests.current_plan_file ? requests.current_plan_file() : std::string();
  return answer_.c_str();
}

const char* WebBackend::AnswerUpload(std::string_view name, std::string_view bytes) {
  if (!requests.keep_upload) {
    answer_ = "cannot be kept: the program has ended";
  } else {
    answer_ = requests.keep_upload(name, bytes).value_or("");
  }
  return answer_.c_str();
}

}  // namespace rw
