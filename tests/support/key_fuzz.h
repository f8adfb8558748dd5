// Whole-program key fuzzing on the headless back-end, shared by the seeded test that CI
// runs and the libFuzzer target that runs longer by hand: bytes become keys (weighted
// toward the keys the screens use, with every code and every scan code possible), the
// program runs from start-up in a directory of good and damaged plan files, and after
// every key the plan store's invariants hold and, whenever the editor waits for its next
// command, no window is open. When the program ends it starts again on the keys left,
// in the same directory, so a run reaches deep. No test framework here: the caller
// decides what a broken invariant means.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/program.h"
#include "plan/plan_store.h"
#include "platform/backends/headless_backend.h"
#include "platform/console/keys.h"
#include "tests/support/records.h"
#include "textui/windows.h"

namespace rw::test {

// The keys the screens listen for, some twice or more so that they come more often:
// the editor's commands and cursor keys, the answers of the prompts and boxes, letters
// for file names, the main menu's items; and what the pointer does. Alt-P (printing) is here
// already, so that the print job is fuzzed the day it does something.
inline const std::vector<ScriptItem>& ScreenKeys() {
  static const std::vector<ScriptItem> keys = [] {
    std::vector<ScriptItem> k;
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1", "3", "7", "9", "+",
                             "-", "L", "L", "L", "E", " ", "[", "]", "Y", "N", "A", "X", "E", "y",
                             "n", "a", "x", "H", "O", "U", "S", ".", "z", "0", "#", "~"}) {
      k.emplace_back(text);
    }
    for (KeyEvent e : {key::Enter,     key::Enter,    key::Enter,         key::Esc,   key::Tab,
                       key::Backspace, key::CtrlD,    key::CtrlBackspace, key::AltR,  key::AltU,
                       key::AltP,      key::AltA,     key::AltS,          key::AltD,  key::AltF,
                       key::AltL,      key::F5,       key::AltX,          key::AltC,  key::F1,
                       key::Ins,       key::Del,      key::CtrlF10,       key::Home,  key::Up,
                       key::PgUp,      key::Left,     key::Right,         key::End,   key::Down,
                       key::PgDn,      key::Close,    key::NumLock,       key::CtrlY, key::CtrlZ,
                       key::ShiftUp,   key::ShiftPgDn}) {
      k.emplace_back(e);
    }
    // The move tool, which steps back through the elements with Shift-Tab, and typed
    // lengths.
    for (KeyEvent e : {key::AltM, key::ShiftTab}) k.emplace_back(e);
    for (const char* text : {"=", "'", "m"}) k.emplace_back(text);
    // The pointer: over the drawing, on the status strip, on menu items, file names and
    // a box's letters, and the wheel.
    for (key::PointerStep step :
         {key::Click(330, 250), key::Click(100, 400), key::Click(319, 475), key::MoveTo(600, 30),
          key::RightClick(200, 200), key::DoubleClickCell(3, 2), key::ClickCell(40, 13),
          key::ClickCell(40, 19), key::WheelUp, key::WheelDown}) {
      k.emplace_back(step);
    }
    for (key::PadKey pad : {key::Pad2, key::Pad4, key::Pad6, key::Pad8, key::PadPlus, key::PadMinus,
                            key::PadEnter, key::Pad5}) {
      k.emplace_back(pad);
    }
    return k;
  }();
  return keys;
}

// Bytes as keys: most bytes pick a screen key; a byte from 192 on takes the next byte as
// any character code (0 to 255), from 240 on as any scan code of a special key.
inline std::vector<ScriptItem> KeysFromBytes(std::span<const uint8_t> bytes) {
  const std::vector<ScriptItem>& screen = ScreenKeys();
  std::vector<ScriptItem> keys;
  keys.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    if (b >= 192 && i + 1 < bytes.size()) {
      const uint8_t code = bytes[++i];
      keys.emplace_back(b >= 240 ? key::Special(code) : key::Char(code));
    } else {
      keys.emplace_back(screen[b % screen.size()]);
    }
  }
  return keys;
}

// n bytes from a seed, the same on every machine (the engine's output, not a
// distribution's, is fixed by the standard).
inline std::vector<uint8_t> SeedBytes(uint64_t seed, size_t n) {
  std::mt19937_64 engine(seed);
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(engine() >> 56);
  return bytes;
}

// The run's directory: a few good plans and a few damaged ones, and the odd entries a
// directory can hold (a directory, a pipe and a device under plan names, a file of 1 GB
// that is nearly all hole). Saves and deletions during the run change it.
inline void FillFuzzDirectory(const std::filesystem::path& dir) {
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  write("HOUSE.PLN", PlanFileBytes(1, {MakeRecord(kKindLine, 10, 10, 300, 10),
                                       MakeRecord(kKindRectangle, 50, 50, 200, 150, 1),
                                       MakeRecord(kKindText, 60, 300, 160, 300, 0, "KITCHEN"),
                                       MakeRecord(kKindOval, 400, 200, 30, 20, 2),
                                       MakeRecord(kKindFraming, 300, 300, 450, 420),
                                       MakeRecord(kKindDimension, 20, 400, 300, 400),
                                       MakeRecord(FigureKind(20, 4), 500, 100, 500, 100),
                                       MakeRecord(kKindAreaDeletion, 100, 100, 120, 120)}));
  write("EMPTY.PLN", PlanFileBytes(39, {}));
  write("garage.pln", PlanFileBytes(4, {MakeRecord(kKindLine, 0, 0, 639, 469)}));
  // Damaged: coordinates far off the screen, kinds never made, a text length past the
  // record, a header kind out of range, part records, a stray end, a wrong header.
  write("WILD.PLN",
        PlanFileBytes(2, {MakeRecord(kKindLine, -32768, 32767, 32767, -32768),
                          MakeRecord(kKindOval, 320, 240, 32767, -1),
                          MakeRecord(kKindFraming, -5000, -5000, 5000, 5000),
                          MakeRecord(kKindDimension, 0, 0, 32767, 32767),
                          MakeRecord(kKindCircle, 100, 100, 32000, 0), MakeRecord(200, 5, 5, 5, 5),
                          MakeRecord(10, 1, 1, 1, 1), MakeRecord(50, 320, 240, 320, 240)}));
  std::string long_text = PlanFileBytes(1, {MakeRecord(kKindText, 10, 10, 20, 10, 0, "TEXT")});
  long_text[kRecordBytes + 9] = static_cast<char>(255);
  write("LONGTEXT.PLN", long_text);
  std::string bad_header = PlanFileBytes(1, {MakeRecord(kKindLine, 1, 1, 9, 9)});
  bad_header[0] = static_cast<char>(250);
  write("BADHEAD.PLN", bad_header);
  write("PASS300.PLN", std::string(1, '\x0c') + std::string(299, '\0'));
  write("FAIL300.PLN", std::string(1, '\x3c') + std::string(299, '\x01'));
  write("TINY.PLN", "\x0b");
  write("ZERO.PLN", "");
  std::string too_long;
  for (int i = 0; i < kStoreSlots + 3; ++i)
    too_long += PlanFileBytes(1, {}).substr(0, kRecordBytes);
  write("TOOLONG.PLN", too_long);
  std::error_code ec;
  std::filesystem::create_directory(dir / "X.PLN", ec);
  mkfifo((dir / "A.PLN").c_str(), 0644);
  std::filesystem::create_symlink("/dev/zero", dir / "Z.PLN", ec);
  const int fd = open((dir / "BIG.PLN").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (ftruncate(fd, off_t{1} << 30) != 0) {
      // A file system without holes keeps the file empty, which is damaged enough.
    }
    close(fd);
  }
}

// Where printing would go: the ports point at files of the run's directory, so that a
// print job under fuzzing never reaches a real printer.
inline void PointPrinterPortsAt(const std::filesystem::path& dir) {
  for (const char* port : {"LPT1", "LPT2", "COM1", "COM2"}) {
    setenv((std::string("ROOMWISE_") + port).c_str(), (dir / (std::string(port) + ".OUT")).c_str(),
           1);
  }
}

// The first thing wrong with the plan store, or empty when its invariants hold.
inline std::string BrokenStoreInvariant(const PlanStore& store) {
  const int header = store.records[0].kind;
  if (header < kKindHeaderBase + kMinScaleCode || header > kKindHeaderBase + kMaxScaleCode) {
    return "record 0 has kind " + std::to_string(header) + ", not a header";
  }
  const int next = store.next_slot;
  if (next < 1 || next > kMaxElements) return "next-slot index " + std::to_string(next);
  if (store.records[next].kind != kKindEndMarker) {
    const bool full =
        next == kMaxElements && store.records[kMaxElements + 1].kind == kKindEndMarker;
    if (!full) return "no end marker at next-slot index " + std::to_string(next);
  }
  return {};
}

struct KeyFuzzOutcome {
  size_t keys = 0;  // keys handed to the program over all its starts
  int starts = 0;
  size_t editor_waits = 0;      // keys the editor loop waited for as its next command
  std::vector<int> exit_codes;  // one per start that ended
  // The first thing that went wrong, with the key it came at; empty when nothing did.
  std::string broken;
};

namespace detail {
struct InvariantBroken {};
}  // namespace detail

// Runs the program from start-up on the keys, in the current directory, starting it
// again each time it ends until the keys are used up or something goes wrong.
inline KeyFuzzOutcome RunKeyFuzz(const std::vector<ScriptItem>& keys) {
  KeyFuzzOutcome out;
  size_t next = 0;
  while (next < keys.size() && out.broken.empty()) {
    HeadlessBackend backend;
    for (size_t i = next; i < keys.size(); ++i) backend.append({keys[i]});
    auto program = std::make_unique<Program>(backend);
    Program& p = *program;
    const size_t before = out.keys;
    ++out.starts;
    backend.on_wait([&](const Pc&, size_t delivered) {
      if (p.editor.awaiting_command) ++out.editor_waits;
      std::string broken = BrokenStoreInvariant(p.plan);
      if (broken.empty() && p.editor.awaiting_command && OpenWindowCount(p.windows) != 0) {
        broken = std::to_string(OpenWindowCount(p.windows)) +
                 " window(s) open while the editor waits for a command";
      }
      if (broken.empty()) return;
      out.broken = broken + ", before key " + std::to_string(before + delivered) + " (start " +
                   std::to_string(out.starts) + ")";
      throw detail::InvariantBroken{};
    });
    try {
      StartUp(p);
      out.broken = "start-up returned";
    } catch (const ProgramExit& e) {
      out.exit_codes.push_back(e.code);
      if (e.code != 0 && e.code != 1) out.broken = "exit code " + std::to_string(e.code);
    } catch (const ScriptEnded&) {
    } catch (const detail::InvariantBroken&) {
    } catch (const std::exception& e) {
      out.broken = std::string("exception: ") + e.what();
    }
    out.keys += backend.keys_delivered();
    if (out.broken.empty() && backend.keys_left() == 0) break;
    // Every start takes at least one key, or the loop would not end.
    next = keys.size() - std::min(backend.keys_left(), keys.size() - next - 1);
    if (out.broken.empty()) {
      const std::string after = BrokenStoreInvariant(p.plan);
      if (!after.empty()) out.broken = after + ", after the program ended";
    }
  }
  return out;
}

}  // namespace rw::test
