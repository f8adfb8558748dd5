// The fixed plans the benchmarks measure and the picture tests pin, and the editor session
// the benchmarks time on the heavy plan. They come from a fixed seed through a generator
// of our own (not the standard distributions, whose results differ between libraries),
// each draw in a statement of its own (the order of a call's arguments is the compiler's),
// so every machine and compiler builds the same plans and the pinned pictures hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/editor_loop.h"
#include "core/program.h"
#include "plan/plan_store.h"
#include "platform/backends/headless_backend.h"
#include "platform/console/keys.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "textui/windows.h"

namespace rw::test {

// splitmix64: small, fast and the same on every platform.
class PlanRandom {
 public:
  explicit PlanRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

inline constexpr uint64_t kPlanSeed = 19900601;

// Text of n characters from the printable ones, words of capitals and digits mostly.
inline std::string RandomText(PlanRandom& r, int n) {
  static constexpr char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'\"-/.x";
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += r.Between(0, 5) == 0 ? ' ' : kChars[r.Between(0, sizeof kChars - 2)];
  }
  return s;
}

// The heavy plan at scale code 1: about half lines of 10 to 300 pixels in the three line
// types, the rest texts, rectangles, ovals, area deletions, framings, dimensions and all
// 21 figures in all four rotations, in a shuffled order. The first count elements of it.
inline PlanStore HeavyPlan(int count = kMaxElements) {
  enum Kind : uint8_t { kLine, kText, kRect, kOval, kDeletion, kFraming, kDimension, kFigure };
  std::vector<Kind> kinds;
  auto add = [&kinds](Kind k, int n) { kinds.insert(kinds.end(), n, k); };
  add(kLine, 350), add(kText, 90), add(kRect, 50), add(kOval, 40), add(kDeletion, 16);
  add(kFraming, 20), add(kDimension, 50), add(kFigure, 84);
  PlanRandom r(kPlanSeed);
  for (size_t i = kinds.size() - 1; i > 0; --i) {
    std::swap(kinds[i], kinds[r.Next() % (i + 1)]);
  }

  PlanStore plan;
  ClearPlan(plan, 1);
  int figure = 0;
  for (int i = 0; i < count && i < static_cast<int>(kinds.size()); ++i) {
    const int x = r.Between(10, 629), y = r.Between(10, 459);
    const int type = r.Between(0, 2);
    switch (kinds[i]) {
      case kLine: {
        const int length = r.Between(10, 300), direction = r.Between(0, 3);
        const int dx = direction == 1 ? 0 : r.Between(-length, length);
        const int dy = direction == 0 ? 0 : r.Between(-length, length);
        AppendElement(plan, r.Between(0, 9) == 0 ? kKindEraseLine : kKindLine, x, y,
                      std::clamp(x + dx, 0, 639), std::clamp(y + dy, 0, 469), "", type);
        break;
      }
      case kText:
        AppendElement(plan, kKindText, std::min(x, 560), y, 0, 0, RandomText(r, r.Between(4, 30)),
                      type);
        break;
      case kRect: {
        const int w = r.Between(8, 200), h = r.Between(8, 150);
        AppendElement(plan, kKindRectangle, x, y, std::min(x + w, 639), std::min(y + h, 469), "",
                      type);
        break;
      }
      case kOval: {
        const int rx = r.Between(3, 120), ry = r.Between(3, 90);
        AppendElement(plan, kKindOval, x, y, rx, ry, "", type);
        break;
      }
      case kDeletion: {
        const int w = r.Between(10, 60), h = r.Between(10, 40);
        AppendElement(plan, kKindAreaDeletion, x, y, std::min(x + w, 639), std::min(y + h, 469), "",
                      0);
        break;
      }
      case kFraming: {
        const bool across = r.Between(0, 1) == 0;
        const int long_side = r.Between(40, 260), short_side = r.Between(4, 8);
        AppendElement(plan, kKindFraming, x, y,
                      std::min(x + (across ? long_side : short_side), 639),
                      std::min(y + (across ? short_side : long_side), 469), "", type);
        break;
      }
      case kDimension: {
        const int length = r.Between(24, 300);
        if (r.Between(0, 1) == 0) {
          AppendElement(plan, kKindDimension, x, y, std::min(x + length, 639), y, "", 0);
        } else {
          AppendElement(plan, kKindDimension, x, y, x, std::min(y + length, 469), "", 0);
        }
        break;
      }
      case kFigure:
        AppendElement(plan, FigureKind(figure / 4 % 21, figure % 4 + 1), x, y, x, y, "", 0);
        ++figure;
        break;
    }
  }
  plan.plan_present = true;
  return plan;
}

// One element of each kind the redraw draws, laid out as a small room at scale code 1:
// the sparse page a print mostly is (for the print benchmarks; no picture is pinned).
inline PlanStore OneOfEachPlan() {
  PlanStore plan;
  ClearPlan(plan, 1);
  AppendElement(plan, kKindRectangle, 120, 90, 520, 400, "", 1);   // the walls, thick
  AppendElement(plan, kKindEraseLine, 300, 400, 340, 400, "", 1);  // a door in them
  AppendElement(plan, kKindLine, 120, 250, 300, 250, "", 0);       // a partition
  AppendElement(plan, kKindLine, 300, 90, 300, 250, "", 2);        // a dotted one
  AppendElement(plan, kKindText, 160, 170, 0, 0, "KITCHEN", 0);
  AppendElement(plan, kKindOval, 420, 320, 40, 25, "", 0);
  AppendElement(plan, kKindAreaDeletion, 200, 240, 230, 260, "", 0);
  AppendElement(plan, kKindFraming, 120, 420, 520, 426, "", 0);
  AppendElement(plan, kKindDimension, 120, 50, 520, 50, "", 0);
  AppendElement(plan, FigureKind(0, 1), 400, 160, 400, 160, "", 0);
  plan.plan_present = true;
  return plan;
}

// A plan of 700 elements at scale code 1, each added by add(plan, random).
template <typename Add>
PlanStore PlanOf700(uint64_t seed, Add add) {
  PlanRandom r(seed);
  PlanStore plan;
  ClearPlan(plan, 1);
  for (int i = 0; i < kMaxElements; ++i) add(plan, r, i);
  plan.plan_present = true;
  return plan;
}

// 700 thick lines across the whole drawing area, side to side and top to bottom in turn.
inline PlanStore ThickLinesPlan() {
  return PlanOf700(kPlanSeed + 1, [](PlanStore& plan, PlanRandom& r, int i) {
    if (i % 2 == 0) {
      const int y1 = r.Between(0, 469), y2 = r.Between(0, 469);
      AppendElement(plan, kKindLine, 0, y1, 639, y2, "", 1);
    } else {
      const int x1 = r.Between(0, 639), x2 = r.Between(0, 639);
      AppendElement(plan, kKindLine, x1, 0, x2, 469, "", 1);
    }
  });
}

// 700 texts of the longest length, 71 characters, all over the drawing area.
inline PlanStore LongTextsPlan() {
  return PlanOf700(kPlanSeed + 2, [](PlanStore& plan, PlanRandom& r, int) {
    const int x = r.Between(0, 300), y = r.Between(3, 466);
    AppendElement(plan, kKindText, x, y, 0, 0, RandomText(r, kElementTextMax), 0);
  });
}

// An editor session on the heavy plan (its first 680 elements, so the tools have room)
// that uses every tool and prompt: appends its keys to the backend and, for each key, the
// class it is timed under.
inline void AppendHeavySession(HeadlessBackend& b, std::vector<std::string>& key_classes) {
  auto step = [&](const char* key_class, std::initializer_list<ScriptItem> keys) {
    const size_t before = b.keys_left();
    b.append(keys);
    key_classes.insert(key_classes.end(), b.keys_left() - before, key_class);
  };
  step("cursor move", {"6666", "2222", key::Right, key::Up, "+", "9", "-", "1"});
  step("line", {"L", "666", "L", "E", "22", "E", "L", "44", key::Esc});
  step("line type", {" ", " ", " "});
  step("text entry", {key::Ins, "HALL", key::Enter});
  step("rectangle", {key::AltR, key::Enter, "33", "R"});
  step("rectangle", {key::AltR, key::Enter, "666", "f"});
  step("circle", {key::AltC, key::Enter, "3", key::Enter});
  step("area deletion", {key::Del, "33", key::Enter});
  step("dimension", {"+", key::AltD, key::Enter, "6666", key::Enter});
  step("square footage", {"[", key::Enter, "33", key::Enter, key::Esc});
  step("figure", {key::AltF, "88844", key::Enter, key::Tab, key::Enter});
  step("undo", {key::AltU, key::AltU});
  step("help", {key::F1, key::Esc});
  step("save", {key::AltS, "HOUSE", key::Enter});
  step("load", {key::AltL, key::Esc, "HOUSE", key::Enter});
  step("abandon prompt", {key::AltA, key::Esc});
  step("edit prompt", {key::CtrlF10, key::Esc});
}

// Runs the session's keys (appended to p's back-end before) in the editor on the heavy
// plan, from the drawing screen as a loaded plan leaves it, until the keys run out. Run it
// in a scratch current directory: the session saves a plan.
inline void RunHeavySession(Program& p) {
  InitWindows(p.windows, p.con);
  p.plan = HeavyPlan(680);
  p.current_plan_name = "HEAVY";
  StartGraphics(p);
  ClearAndRedraw(p);
  try {
    EditorLoop(p);
  } catch (const ScriptEnded&) {
  }
}

}  // namespace rw::test
