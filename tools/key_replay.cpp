// The desktop program's side of the page's test: runs the program from start-up on the
// headless back-end with a key script, in the current directory (so its saves land
// there), each key typed once the program waits for one, and writes what the screen
// showed when the keys ran out, as the page's canvas holds a picture.
//
//   roomwise_key_replay OUT_DIR KEY...
//
// A KEY is a key's name (Esc, Enter, Tab, Backspace, Space, F1 to F10, Ctrl+F10, Home,
// Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del, Pad0 to Pad9, Alt+A to Alt+Z, Ctrl+A
// to Ctrl+Z) or else text, typed a character at a time. Writes OUT_DIR/cells (the text
// cells, 4000 bytes), OUT_DIR/picture.rgba (640 x 480, four bytes a pixel: red, green,
// blue, alpha) and OUT_DIR/mode ("text" or "graphics").
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_program.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/picture.h"
#include "platform/console/keys.h"

namespace {

using namespace rw;

std::optional<ScriptItem> NamedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    KeyEvent key;
  };
  static const Named kNamed[] = {
      {"Esc", key::Esc},     {"Enter", key::Enter},
      {"Tab", key::Tab},     {"Backspace", key::Backspace},
      {"Space", key::Space}, {"Ctrl+F10", key::CtrlF10},
      {"Home", key::Home},   {"Up", key::Up},
      {"PgUp", key::PgUp},   {"Left", key::Left},
      {"Right", key::Right}, {"End", key::End},
      {"Down", key::Down},   {"PgDn", key::PgDn},
      {"Ins", key::Ins},     {"Del", key::Del},
  };
  for (const Named& n : kNamed) {
    if (n.name == name) return ScriptItem(n.key);
  }
  const auto number = [&](std::string_view prefix, int low, int high) -> std::optional<int> {
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return {};
    int n = 0;
    for (char c : name.substr(prefix.size())) {
      if (c < '0' || c > '9') return {};
      n = n * 10 + (c - '0');
    }
    if (n < low || n > high) return {};
    return n;
  };
  if (const auto f = number("F", 1, 10)) return ScriptItem(key::Special(scan::F1 + *f - 1));
  if (const auto pad = number("Pad", 0, 9)) {
    return ScriptItem(key::PadKey{static_cast<char>('0' + *pad)});
  }
  const bool letter = name.size() == 5 && name[4] >= 'A' && name[4] <= 'Z';
  if (letter && name.substr(0, 4) == "Alt+") return ScriptItem(key::Alt(name[4]));
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && name[5] >= 'A' && name[5] <= 'Z') {
    return ScriptItem(key::Ctrl(name[5]));
  }
  return {};
}

bool WriteFile(const std::string& path, const void* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: roomwise_key_replay OUT_DIR KEY...\n");
    return 2;
  }
  const std::string out = argv[1];
  HeadlessBackend backend;
  // Each key is typed once the program waits for one, as a person types who watches the
  // screen; the page's test types the same way.
  for (int i = 2; i < argc; ++i) {
    if (const std::optional<ScriptItem> named = NamedKey(argv[i])) {
      backend.append({key::WaitForPrompt, *named});
      continue;
    }
    for (const char c : std::string_view(argv[i])) {
      backend.append({key::WaitForPrompt, std::string(1, c)});
    }
  }
  // The screen at every wait; the last one is what the keys left.
  auto shown = std::make_unique<Pc>();
  backend.on_wait([&](const Pc& pc, size_t) { *shown = pc; });
  try {
    RunOnBackend(backend, {});
  } catch (const ScriptEnded&) {
  }
  std::vector<uint32_t> picture(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  BuildPicture(*shown, picture.data(), Rgba);
  const std::string mode = shown->display_mode == DisplayMode::Graphics ? "graphics" : "text";
  if (!WriteFile(out + "/cells", shown->cells.data(), shown->cells.size()) ||
      !WriteFile(out + "/picture.rgba", picture.data(), picture.size() * sizeof(uint32_t)) ||
      !WriteFile(out + "/mode", mode.data(), mode.size())) {
    std::fprintf(stderr, "roomwise_key_replay: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
