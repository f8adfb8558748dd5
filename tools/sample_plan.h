// The sample plan, a small house, drawn by the real program on the headless back-end
// from a key script, as a user would type it at the drawing screen: the walls, doors and
// windows, the furniture, a dimension on each outer wall, the rooms' labels and the
// square footage, then Alt-S and SAMPLE. The generator (tools/sample_gen.cpp) writes what
// the run leaves; a test runs it again and compares the plan file with docs/SAMPLE.PLN.
//
// The script is worked out from a model of where each key puts the cursor, and the
// model also says which element each command stores: a run whose elements differ from
// the model's is refused, so the pictures never show a plan the script did not mean.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/program.h"
#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "plan/plan_store.h"
#include "platform/backends/headless_backend.h"
#include "platform/backends/pc.h"
#include "platform/graphics/graphics_device.h"

namespace rw::sample {

inline constexpr const char* kPlanName = "SAMPLE";
inline constexpr const char* kPlanFile = "SAMPLE.PLN";

// Keys and the elements they make, with the cursor where each key leaves it. The editor
// starts a new plan with the cursor at (319, 239) and a number-pad step of 12 pixels,
// which is a foot at scale code 1; the arrows move one pixel.
class KeyScript {
 public:
  static constexpr int kStep = 12;

  KeyScript() {
    RegisterFont(text_gfx_, SmallFontImage());
    SelectPaneFont(text_gfx_);
  }

  const std::vector<ScriptItem>& keys() const { return keys_; }
  const std::vector<ElementRecord>& elements() const { return elements_; }

  void Press(const ScriptItem& key) { keys_.push_back(key); }

  // Number-pad steps (diagonal ones unless the tool takes only straight keys), then
  // arrows for the pixels left over.
  void MoveTo(int x, int y, bool diagonal = true) {
    for (;;) {
      const int sx = Steps(x - x_), sy = Steps(y - y_);
      if (sx == 0 && sy == 0) break;
      if (sx != 0 && sy != 0 && !diagonal) {
        Pad(sx, 0);
      } else {
        Pad(sx, sy);
      }
    }
    for (; x_ < x; ++x_) Press(key::Right);
    for (; x_ > x; --x_) Press(key::Left);
    for (; y_ < y; ++y_) Press(key::Down);
    for (; y_ > y; --y_) Press(key::Up);
  }

  // Space steps through solid thin, solid thick and dotted.
  void UseLineType(int line_type) {
    while (line_type_ != line_type) {
      Press(key::Space);
      line_type_ = (line_type_ + 1) % 3;
    }
  }

  // L at one end and L at the other; E and E for an erase line.
  void Line(int x1, int y1, int x2, int y2) { TwoPressLine("L", kKindLine, x1, y1, x2, y2); }
  void EraseLine(int x1, int y1, int x2, int y2) {
    TwoPressLine("E", kKindEraseLine, x1, y1, x2, y2);
  }

  // Alt-R, a corner and Enter, the opposite corner and R.
  void Rectangle(int x1, int y1, int x2, int y2) {
    Press(key::AltR);
    MoveTo(x1, y1);
    Press(key::Enter);
    MoveTo(x2, y2);
    Press("R");
    Expect(kKindRectangle, x1, y1, x2, y2);
  }

  // Alt-D, the start and Enter, the end and Enter; this tool takes straight keys only.
  void Dimension(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    Press(key::AltD);
    Press(key::Enter);
    MoveTo(x2, y2, false);
    Press(key::Enter);
    Expect(kKindDimension, x1, y1, x2, y2);
  }

  // Alt-F, the picker's cell (its cursor starts in the last, empty cell, bottom right of
  // six columns and four rows, and the arrows step a cell), Enter; then Tab turns the
  // figure from rotation 1 and Enter sets it down where the editor's cursor is.
  void Figure(int figure_index, int rotation, int x, int y) {
    MoveTo(x, y);
    Press(key::AltF);
    for (int i = figure_index % 6; i < 5; ++i) Press(key::Left);
    for (int i = figure_index / 6; i < 3; ++i) Press(key::Up);
    Press(key::Enter);
    for (int r = 1; r < rotation; ++r) Press(key::Tab);
    Press(key::Enter);
    Expect(FigureKind(figure_index, rotation), x, y, x, y);
  }

  // Ins, the text and Enter: the text starts at the cursor, centred on its row, and the
  // cursor ends an "M" beyond it.
  void Text(int x, int y, const std::string& text) {
    MoveTo(x, y);
    Press(key::Ins);
    Press(text);
    Press(key::Enter);
    const int end = x + TextWidth(text_gfx_, text) + TextWidth(text_gfx_, "M");
    Expect(kKindText, x, y, end, y, text);
    x_ = end;
  }
  // The text centred on (x, y).
  void CentredText(int x, int y, const std::string& text) {
    Text(x - TextWidth(text_gfx_, text) / 2, y, text);
  }

  // Alt-S and the name, on the file screen.
  void SaveAs(const std::string& name) {
    Press(key::AltS);
    Press(name);
    Press(key::Enter);
  }

 private:
  static int Steps(int d) { return d >= kStep ? 1 : d <= -kStep ? -1 : 0; }

  void Pad(int sx, int sy) {
    static constexpr const char* kPad[3][3] = {{"7", "8", "9"}, {"4", "", "6"}, {"1", "2", "3"}};
    Press(kPad[sy + 1][sx + 1]);
    x_ += sx * kStep;
    y_ += sy * kStep;
  }

  void TwoPressLine(const char* key, uint8_t kind, int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    Press(key);
    MoveTo(x2, y2);
    Press(key);
    Expect(kind, x1, y1, x2, y2);
  }

  void Expect(uint8_t kind, int x1, int y1, int x2, int y2, const std::string& text = {}) {
    PlanStore one;
    AppendElement(one, kind, x1, y1, x2, y2, text, line_type_);
    elements_.push_back(one.records[1]);
  }

  std::vector<ScriptItem> keys_;
  std::vector<ElementRecord> elements_;
  int x_ = 319, y_ = 239;
  int line_type_ = kLineSolidThin;
  // Measures the texts as the text entry does; it draws nothing, so it needs no screen.
  GraphicsDevice text_gfx_;
};

// The house: 40 by 28 feet at scale code 1, two bedrooms, a bath and a laundry along the
// back, the living room and the kitchen along the front.
inline KeyScript HouseScript() {
  // A position in feet from the house's top left corner, in pixels.
  const auto X = [](double feet) { return 79 + static_cast<int>(feet * KeyScript::kStep); };
  const auto Y = [](double feet) { return 59 + static_cast<int>(feet * KeyScript::kStep); };
  KeyScript s;
  s.Press("1");       // a new plan
  s.Press(key::Esc);  // at the default size, 53 by 39 feet

  // Walls, thick: the outside, the wall along the back rooms, and the walls between.
  s.UseLineType(kLineSolidThick);
  s.Rectangle(X(0), Y(0), X(40), Y(28));
  s.Line(X(0), Y(12), X(40), Y(12));
  for (const double x : {13.0, 21.0, 32.0}) s.Line(X(x), Y(0), X(x), Y(12));
  s.Line(X(27), Y(12), X(27), Y(28));

  // Openings wiped out of the walls: doors, windows, and the arch from the living room
  // to the kitchen.
  struct Opening {
    double x1, y1, x2, y2;
  };
  const Opening doors[] = {{9, 12, 12, 12},  {14, 12, 17, 12}, {22, 12, 25, 12},
                           {33, 12, 36, 12}, {6, 28, 9, 28},   {40, 22, 40, 25}};
  const Opening windows[] = {{0, 4, 0, 8},   {16, 0, 18, 0},   {25, 0, 29, 0},   {35, 0, 38, 0},
                             {0, 17, 0, 23}, {13, 28, 19, 28}, {29, 28, 35, 28}, {40, 15, 40, 19}};
  for (const Opening& o : doors) s.EraseLine(X(o.x1), Y(o.y1), X(o.x2), Y(o.y2));
  for (const Opening& o : windows) s.EraseLine(X(o.x1), Y(o.y1), X(o.x2), Y(o.y2));
  s.EraseLine(X(27), Y(16), X(27), Y(24));

  // Thin: a pane in each window, each door standing open into its room.
  s.UseLineType(kLineSolidThin);
  for (const Opening& o : windows) s.Line(X(o.x1), Y(o.y1), X(o.x2), Y(o.y2));
  s.Line(X(9), Y(12), X(9), Y(9));     // bedroom
  s.Line(X(17), Y(12), X(17), Y(9));   // bath
  s.Line(X(25), Y(12), X(25), Y(9));   // second bedroom
  s.Line(X(36), Y(12), X(36), Y(9));   // laundry
  s.Line(X(6), Y(28), X(6), Y(25));    // front door
  s.Line(X(40), Y(25), X(37), Y(25));  // back door

  // Furniture: figure, rotation and where its middle stands, in pixels, each snug
  // against its wall.
  struct Placed {
    int figure, rotation, x, y;
  };
  const Placed furniture[] = {
      {15, 1, 139, 102}, {13, 1, 210, 70},                      // bedroom: queen bed, dresser
      {7, 2, 314, 87},   {9, 3, 253, 96},   {10, 1, 248, 140},  // bath: tub, commode, sink
      {17, 1, 439, 101}, {12, 1, 362, 78},                      // second bedroom: bed, desk
      {11, 1, 512, 75},                                         // laundry: washer and dryer
      {0, 3, 283, 376},  {4, 1, 283, 330},  {1, 4, 97, 299},    // living room: sofa, table,
      {5, 1, 313, 216},  {3, 1, 130, 222},                      // love seat, television, chair
      {18, 1, 425, 216}, {19, 1, 467, 216}, {20, 1, 540, 220},  // kitchen: sink, cook top,
      {2, 1, 481, 322},                                         // refrigerator, dining set
  };
  for (const Placed& f : furniture) s.Figure(f.figure, f.rotation, f.x, f.y);

  // A dimension on each outer wall, two feet out.
  s.Dimension(X(0), Y(-2), X(40), Y(-2));
  s.Dimension(X(0), Y(30), X(40), Y(30));
  s.Dimension(X(-2), Y(0), X(-2), Y(28));
  s.Dimension(X(42), Y(0), X(42), Y(28));

  // Each room's name and size, and the house's square footage.
  struct Room {
    const char* name;
    double x, y;  // the middle of the label, in feet
    int width, depth;
  };
  const Room rooms[] = {{"BEDROOM", 6, 8, 13, 12},           {"BATH", 17.5, 6.5, 8, 12},
                        {"BEDROOM", 25.5, 6.5, 11, 12},      {"LAUNDRY", 36, 5.5, 8, 12},
                        {"LIVING ROOM", 13.5, 17.5, 27, 16}, {"KITCHEN", 33.5, 16.5, 13, 16}};
  for (const Room& r : rooms) {
    s.CentredText(X(r.x), Y(r.y), r.name);
    s.CentredText(X(r.x), Y(r.y + 1),
                  std::to_string(r.width) + "' X " + std::to_string(r.depth) + "'");
    s.CentredText(X(r.x), Y(r.y + 2), std::to_string(r.width * r.depth) + " SQ FT");
  }
  s.CentredText(X(20), Y(31.5), "SAMPLE HOUSE   40' X 28'   1120 SQ FT");

  s.MoveTo(X(44), Y(31));  // the cursor out of the way
  s.SaveAs(kPlanName);
  return s;
}

// What a run of the script left.
struct SampleRun {
  std::vector<uint8_t> plan_file;  // SAMPLE.PLN as the program saved it
  std::unique_ptr<Pc> screen;      // the screen when the keys ran out
  std::string fault;               // empty, or why the run is not the sample
};

// Runs the program from start-up with the house's keys, in a fresh temporary directory
// that is the current one meanwhile.
inline SampleRun RunSample() {
  SampleRun run;
  const KeyScript script = HouseScript();
  const std::filesystem::path home = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "roomwise_sample.XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    run.fault = "cannot make a temporary directory";
    return run;
  }
  std::filesystem::current_path(dir);

  HeadlessBackend backend;
  for (const ScriptItem& key : script.keys()) backend.append({key});
  auto program = std::make_unique<Program>(backend);
  // The program waits at the drawing screen for the next key once the script is done.
  try {
    StartUp(*program);
  } catch (const ProgramExit& e) {
    run.fault = "the program ended with code " + std::to_string(e.code);
  } catch (const ScriptEnded&) {
  }
  run.screen = std::make_unique<Pc>(program->pc);

  std::ifstream in(kPlanFile, std::ios::binary);
  run.plan_file.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
  if (!run.fault.empty()) return run;

  const PlanStore& plan = program->plan;
  const std::vector<ElementRecord>& expected = script.elements();
  if (LastElementIndex(plan) != static_cast<int>(expected.size())) {
    run.fault = "the plan has " + std::to_string(LastElementIndex(plan)) +
                " elements, the script " + std::to_string(expected.size());
  }
  for (size_t i = 0; i < expected.size() && run.fault.empty(); ++i) {
    if (!(plan.records[i + 1] == expected[i])) {
      const ElementRecord& got = plan.records[i + 1];
      const ElementRecord& want = expected[i];
      const auto describe = [](const ElementRecord& r) {
        return "kind " + std::to_string(r.kind) + " (" + std::to_string(r.x1) + ", " +
               std::to_string(r.y1) + ") to (" + std::to_string(r.x2) + ", " +
               std::to_string(r.y2) + ") line type " + std::to_string(r.line_type) + " '" +
               std::string(r.Text()) + "'";
      };
      run.fault = "element " + std::to_string(i + 1) + " is " + describe(got) +
                  "; the script meant " + describe(want);
    }
  }
  if (run.fault.empty() && run.plan_file.empty()) run.fault = "no SAMPLE.PLN was saved";
  return run;
}

}  // namespace rw::sample
