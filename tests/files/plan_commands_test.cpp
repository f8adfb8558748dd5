// The editor's plan commands through the whole program: the prompts written over the
// drawing, every answer's outcome (the plan kept, saved, dropped, or the program ended),
// keys outside a prompt's set, the window's close button, and the save, load and
// delete commands with their files.
#include "files/plan_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/exit_screen.h"
#include "session/plan_view.h"
#include "tests/support/records.h"
#include "tests/support/scenario.h"
#include "tests/support/wait_recorder.h"
#include "tests/support/wait_text.h"

namespace rw {
namespace {

using test::BoundsOf;
using test::Box;
using test::CountColour;
using test::SameInside;
using test::WaitRecorder;

const std::string kEditorCloseKeys("\0\x2d", 2);

// Speed 11, down ten steps, and a line from (319, 359) to (355, 359): below every
// prompt's text. 17 keys.
constexpr size_t kKeysBeforeCommand = 17;
void DrawALine(Scenario& s) { s.backend().append({"++", "2222222222", "L", "666", "L"}); }

ElementRecord Record(uint8_t kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0) {
  ElementRecord r;
  r.kind = kind;
  r.x1 = static_cast<int16_t>(x1);
  r.y1 = static_cast<int16_t>(y1);
  r.x2 = static_cast<int16_t>(x2);
  r.y2 = static_cast<int16_t>(y2);
  return r;
}

std::string FileOf(std::initializer_list<ElementRecord> records) {
  std::string bytes;
  for (const ElementRecord& r : records) {
    const EncodedRecord e = EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(e.data()), e.size());
  }
  return bytes;
}

// The drawn plan as a file: header at scale code 1, the line, the end marker.
std::string DrawnPlanFile() {
  return FileOf({Record(11), Record(kKindLine, 319, 359, 355, 359), Record(kKindEndMarker)});
}

std::vector<std::string> PlanFiles(const Scenario& s) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(s.dir().path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

test::Frame FrameNow(Scenario& s) {
  const Pc& pc = s.program().pc;
  return test::Frame(pc.framebuffer.begin(), pc.framebuffer.end());
}

// Each prompt in light red over the drawing, every line centred on x = 319, nothing
// above its first line, and nothing cleared: the drawing shows around the text.
TEST(PlanPrompts, WrittenOverTheDrawing) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
    std::vector<int> ys;
  };
  const Case cases[] = {
      {"leave, Alt-X", {key::AltX}, {70, 150, 200, 250}},
      {"leave, the close button", {key::Close}, {70, 150, 200, 250}},
      {"load, Alt-L", {key::AltL}, {30, 200, 250}},
      {"load, F5", {key::F5}, {30, 200, 250}},
      {"abandon", {key::AltA}, {30, 150, 200, 250}},
      {"edit", {key::CtrlF10}, {30, 150, 200, 250}},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawALine(s);
    s.backend().append(c.keys);
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    const test::Frame& before = waits.after(kKeysBeforeCommand).frame;
    const test::Frame prompt = FrameNow(s);
    EXPECT_EQ(s.program().pc.display_mode, DisplayMode::Graphics) << c.name;
    EXPECT_EQ(CountColour(prompt, {0, 0, 639, c.ys.front() - 1}, 12), 0) << c.name;
    for (int y : c.ys) {
      const auto line = BoundsOf(prompt, {0, y, 639, y + 12}, 12);
      ASSERT_TRUE(line.has_value()) << c.name << " y=" << y;
      EXPECT_NEAR(line->x1 + line->x2, 638, 8) << c.name << " y=" << y << ": centred";
      EXPECT_GT(line->x2 - line->x1, 200) << c.name << " y=" << y;
    }
    // The cursor mark is hidden while a command runs; the line and the strip stay.
    for (int x = 321; x <= 345; x += 4) EXPECT_EQ(test::PixelOf(prompt, x, 359), 1) << c.name;
    EXPECT_TRUE(SameInside(before, prompt, {0, 300, 639, 350})) << c.name;
    EXPECT_TRUE(SameInside(before, prompt, {0, 366, 639, 479})) << c.name;
    EXPECT_EQ(s.program().gfx.colour, 1) << c.name << ": drawing colour back";
  }
}

TEST(PlanPrompts, EditPromptNamesThePlanAndSaysUnsaved) {
  EXPECT_EQ(EditPromptLines("HOUSE")[2].text, "<E> to Edit HOUSE.PLN UNSAVED.");
  EXPECT_EQ(EditPromptLines("")[2].text, "<E> to Edit .PLN UNSAVED.");
  EXPECT_EQ(EditPromptLines("HOUSE")[2].y, 200);
}

// What each answer leaves: the program ended or not, the plan kept or dropped, its name,
// the files in the directory, the drawing as it was before the command.
TEST(PlanCommands, Outcomes) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // after the line is drawn
    std::string name_before = "";
    std::optional<int> exit_code = std::nullopt;  // empty: the program goes on
    bool plan_kept = false;                       // else dropped: empty, not present
    std::string name_after = "";
    std::vector<std::string> files = {};  // each holds the drawn plan
    bool drawing_back = false;            // the screen exactly as before the command
  };
  // The review, when it runs, is left with the last Esc.
  const Case cases[] = {
      {.name = "Alt-X, Esc",
       .keys = {key::AltX, key::Esc},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-X, N and y ignored, Esc",
       .keys = {key::AltX, "N", "y", key::Esc},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-X, X", .keys = {key::AltX, "X"}, .exit_code = 0, .plan_kept = true},
      {.name = "Alt-X, x",
       .keys = {key::AltX, "x"},
       .name_before = "HOUSE",
       .exit_code = 0,
       .plan_kept = true,
       .name_after = "HOUSE"},
      // Esc on the save screen that a prompt led to is "not this way": back to the drawing.
      {.name = "Alt-X, Enter, Esc on the save screen",
       .keys = {key::AltX, key::Enter, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-X, Enter, HOUSE",
       .keys = {key::AltX, key::Enter, "HOUSE", key::Enter},
       .exit_code = 0,
       .plan_kept = true,
       .name_after = "HOUSE",
       .files = {"HOUSE.PLN"}},
      {.name = "close button, Esc",
       .keys = {key::Close, key::Esc},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "close button twice",
       .keys = {key::Close, key::Close},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "close button, X", .keys = {key::Close, "X"}, .exit_code = 0, .plan_kept = true},
      {.name = "Alt-A, Esc",
       .keys = {key::AltA, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .name_after = "HOUSE",
       .drawing_back = true},
      {.name = "Alt-A, close button",
       .keys = {key::AltA, key::Close},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-A, a, default size",
       .keys = {key::AltA, "a", key::Esc},
       .name_before = "HOUSE",
       .plan_kept = false},
      {.name = "Alt-A, Enter, Esc on the save screen",
       .keys = {key::AltA, key::Enter, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-A, Enter, NEW, default size",
       .keys = {key::AltA, key::Enter, "NEW", key::Enter, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = false,
       .name_after = "NEW",
       .files = {"NEW.PLN"}},
      {.name = "Alt-L, Esc, Esc on the file screen",
       .keys = {key::AltL, key::Esc, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = false},
      {.name = "F5, Esc, Esc on the file screen",
       .keys = {key::F5, key::Esc, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = false},
      {.name = "Alt-L, Enter, Esc on the save screen",
       .keys = {key::AltL, key::Enter, key::Esc},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-L, close button saves first",
       .keys = {key::AltL, key::Close, "SAFE", key::Enter, key::Esc},
       .plan_kept = false,
       .files = {"SAFE.PLN"}},
      {.name = "Ctrl-F10, Esc",
       .keys = {key::CtrlF10, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .name_after = "HOUSE",
       .drawing_back = true},
      {.name = "Ctrl-F10, E",
       .keys = {key::CtrlF10, "e", key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .name_after = "HOUSE"},
      {.name = "Ctrl-F10, Enter on a named plan",
       .keys = {key::CtrlF10, key::Enter, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .name_after = "HOUSE",
       .files = {"HOUSE.PLN"}},
      {.name = "Ctrl-F10, Enter on an unnamed plan",
       .keys = {key::CtrlF10, key::Enter, "PLAN", key::Enter, key::Esc},
       .plan_kept = true,
       .name_after = "PLAN",
       .files = {"PLAN.PLN"}},
      {.name = "Ctrl-F10, Enter on an unnamed plan, Esc on the save screen",
       .keys = {key::CtrlF10, key::Enter, key::Esc},
       .plan_kept = true,
       .drawing_back = true},
      {.name = "Alt-S",
       .keys = {key::AltS, "HOUSE", key::Enter},
       .plan_kept = true,
       .name_after = "HOUSE",
       .files = {"HOUSE.PLN"},
       .drawing_back = true},
      {.name = "Alt-S, Esc on the save screen",
       .keys = {key::AltS, key::Esc},
       .name_before = "HOUSE",
       .plan_kept = true,
       .drawing_back = true},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawALine(s);
    s.backend().append(c.keys);
    s.program().current_plan_name = c.name_before;
    WaitRecorder waits(s.backend());
    s.RunEditor();
    const Program& p = s.program();
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_EQ(s.exit_code, c.exit_code) << c.name;
    if (c.exit_code) {
      EXPECT_EQ(s.Text(22, 14, 28), kFarewell) << c.name;
      EXPECT_EQ(OpenWindowCount(p.windows), 0) << c.name;
    } else {
      EXPECT_TRUE(s.script_ended) << c.name;
      EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << c.name;
      EXPECT_EQ(p.con.close_keys, kEditorCloseKeys) << c.name << ": close asks to leave again";
    }
    if (c.plan_kept) {
      EXPECT_EQ(p.plan.next_slot, 2) << c.name;
      EXPECT_TRUE(p.plan.plan_present) << c.name;
    } else {
      EXPECT_EQ(p.plan.next_slot, 1) << c.name;
      EXPECT_EQ(p.plan.records[1].kind, kKindEndMarker) << c.name;
      EXPECT_FALSE(p.plan.plan_present) << c.name;
      EXPECT_EQ(s.Pixel(340, 359), 0) << c.name << ": the line is gone from the screen";
    }
    EXPECT_EQ(p.current_plan_name, c.name_after) << c.name;
    EXPECT_EQ(PlanFiles(s), c.files) << c.name;
    for (const std::string& f : c.files)
      EXPECT_EQ(s.dir().read(f), DrawnPlanFile()) << c.name << " " << f;
    if (c.drawing_back) {
      EXPECT_TRUE(FrameNow(s) == waits.after(kKeysBeforeCommand).frame) << c.name;
    }
  }
}

// A save that fails (here a full disk) is told, and the command that asked for it does
// not go on to leave, drop or review the plan: the drawing comes back with it.
TEST(PlanCommands, FailedSaveKeepsThePlan) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // after the line is drawn; x answers the box
    std::string name_before;
  };
  const Case cases[] = {
      {"Alt-X, Enter", {key::AltX, key::Enter, "HOUSE", key::Enter, "x"}, ""},
      {"Alt-A, Enter", {key::AltA, key::Enter, "HOUSE", key::Enter, "x"}, ""},
      {"Alt-L, Enter", {key::AltL, key::Enter, "HOUSE", key::Enter, "x"}, ""},
      {"Ctrl-F10, Enter on a named plan", {key::CtrlF10, key::Enter, "x"}, "HOUSE"},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawALine(s);
    s.backend().append(c.keys);
    s.program().current_plan_name = c.name_before;
    s.program().dos.write_budget_bytes = 0;
    s.RunEditor();
    const Program& p = s.program();
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_FALSE(s.exit_code.has_value()) << c.name;
    EXPECT_EQ(p.pc.display_mode, DisplayMode::Graphics) << c.name;
    EXPECT_EQ(p.plan.next_slot, 2) << c.name;
    EXPECT_TRUE(p.plan.plan_present) << c.name;
    EXPECT_EQ(s.Pixel(340, 359), kDrawingColour) << c.name << ": the line is on the screen";
    EXPECT_GE(s.backend().tones().size(), 2u) << c.name << ": two beeps";
    EXPECT_TRUE(PlanFiles(s).empty()) << c.name;
  }
}

// Esc on the save screen chooses nothing whatever the listed names hold, so neither a
// file nor the plan's name comes from the highlighted entry.
TEST(PlanCommands, EscOnTheSaveScreenNamesNoFile) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::initializer_list<ScriptItem> keys;  // after the line is drawn
  };
  const Case cases[] = {
      {"Alt-S, Right, Esc, then Ctrl-F10, Enter, Esc",
       {"HOUSE.PLN", "HOUSE.V2.PLN"},
       {key::AltS, key::Right, key::Esc, key::CtrlF10, key::Enter, key::Esc}},
      {"Alt-S, Esc over X.PLN.PLN", {"X.PLN.PLN"}, {key::AltS, key::Esc}},
  };
  const std::string old_file = FileOf({Record(11), Record(kKindEndMarker)});
  for (const Case& c : cases) {
    Scenario s({});
    for (const std::string& f : c.files) s.dir().write(f, old_file);
    DrawALine(s);
    s.backend().append(c.keys);
    s.RunEditor();
    EXPECT_EQ(s.program().current_plan_name, "") << c.name;
    EXPECT_EQ(PlanFiles(s), c.files) << c.name;
    for (const std::string& f : c.files) EXPECT_EQ(s.dir().read(f), old_file) << c.name << " " << f;
  }
}

// A key outside the prompt's set leaves the prompt up and the program waiting.
TEST(PlanCommands, KeysOutsideThePromptAreIgnored) {
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;
  };
  const Case cases[] = {
      {"leave", {key::AltX, "N", "A", "E", key::F1, key::Space}},
      {"load", {key::AltL, "X", "N", key::Down}},
      {"abandon", {key::AltA, "X", "E", "N"}},
      {"edit", {key::CtrlF10, "X", "A", "N"}},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawALine(s);
    s.backend().append(c.keys);
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    const size_t delivered = s.backend().keys_delivered();
    EXPECT_TRUE(FrameNow(s) == waits.after(kKeysBeforeCommand + 1).frame) << c.name;
    EXPECT_EQ(delivered, kKeysBeforeCommand + c.keys.size()) << c.name;
    EXPECT_EQ(s.program().plan.next_slot, 2) << c.name;
    EXPECT_EQ(s.program().pc.display_mode, DisplayMode::Graphics) << c.name;
  }
}

// Alt-L with nothing drawn since the last new plan goes straight to the file screen,
// and leaving it shows the same plan again; a chosen file replaces the plan.
TEST(PlanCommands, LoadWithoutThePlanPresentFlag) {
  {
    Scenario s({key::AltL});
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended);
    EXPECT_EQ(waits.after(1).mode, DisplayMode::Text) << "the file screen, no prompt";
  }
  {
    Scenario s({key::AltL, key::Esc});
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended);
    EXPECT_EQ(s.backend().keys_left(), 0u);
    EXPECT_TRUE(FrameNow(s) == waits.after(0).frame);
    EXPECT_FALSE(s.program().plan.plan_present);
  }
  {
    Scenario s({key::AltL, "HOUSE", key::Enter});
    s.dir().write("HOUSE.PLN",
                  FileOf({Record(12), Record(kKindLine, 10, 20, 100, 20), Record(kKindEndMarker)}));
    s.RunEditor();
    ASSERT_TRUE(s.script_ended);
    const Program& p = s.program();
    EXPECT_EQ(p.current_plan_name, "HOUSE");
    EXPECT_TRUE(p.plan.plan_present);
    EXPECT_EQ(p.plan.next_slot, 2);
    EXPECT_EQ(p.plan.records[1], Record(kKindLine, 10, 20, 100, 20));
    EXPECT_EQ(HeaderScaleCode(p.plan), 2);
    EXPECT_EQ(s.Pixel(50, 20), 1) << "the loaded plan is drawn";
    EXPECT_EQ(p.con.close_keys, kEditorCloseKeys);
  }
}

// house.PLN (one line) and house.pln (two lines) in one folder, house.pln loaded and a
// line added: every save under the plan's name, through the save screen (which starts
// on the plan's own entry) or the save-first answer of each prompt, goes back to
// house.pln; house.PLN keeps its bytes.
TEST(PlanCommands, APlanGoesBackToItsOwnFileNotItsTwin) {
  const std::string one_line =
      test::PlanFileBytes(1, {test::MakeRecord(kKindLine, 10, 10, 90, 10)});
  const std::string two_lines = test::PlanFileBytes(
      1,
      {test::MakeRecord(kKindLine, 10, 20, 90, 20), test::MakeRecord(kKindLine, 10, 30, 90, 30)});
  const std::string overwrite = " Overwrite house.pln ?  Y or N";
  struct Case {
    const char* name;
    std::initializer_list<ScriptItem> keys;  // after the line is added
    bool asked;                              // the overwrite question named house.pln
    bool from_command_line = false;          // opened as `roomwise house.pln`
  };
  const Case cases[] = {
      {"Alt-S, Enter on the entry the screen starts on", {key::AltS, key::Enter, "Y"}, true},
      {"Alt-X, save first", {key::AltX, key::Enter, key::Enter, "Y"}, true},
      {"Alt-L, save first", {key::AltL, key::Enter, key::Enter, "Y", key::Esc}, true},
      {"Alt-A, save first", {key::AltA, key::Enter, key::Enter, "Y"}, true},
      {"Ctrl-F10, save first", {key::CtrlF10, key::Enter}, false},
      {"Ctrl-F10, save first, opened from the command line",
       {key::CtrlF10, key::Enter},
       false,
       true},
      // Its own file deleted (the delete screen starts on it), the plan makes it again
      // rather than take the twin's.
      {"Ctrl-F10 after its own file is deleted",
       {key::CtrlD, key::Enter, "Y", key::CtrlF10, key::Enter},
       false},
  };
  for (const Case& c : cases) {
    Scenario s({});
    if (!c.from_command_line) s.backend().append({"2", key::Right, key::Enter});
    DrawALine(s);
    s.backend().append(c.keys);
    s.dir().write("house.PLN", one_line);
    s.dir().write("house.pln", two_lines);
    WaitRecorder waits(s.backend());
    if (c.from_command_line) {
      s.RunWithPlan("house.pln");
    } else {
      s.Run();
    }
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_TRUE(s.dir().read("house.PLN") == one_line) << c.name << ": the twin keeps its bytes";
    const std::string saved = s.dir().read("house.pln");
    EXPECT_EQ(saved.size(), 5 * kRecordBytes) << c.name << ": the header, three lines, the end";
    EXPECT_TRUE(saved.substr(0, 3 * kRecordBytes) == two_lines.substr(0, 3 * kRecordBytes))
        << c.name << ": the plan that came from house.pln";
    EXPECT_EQ(test::EverShown(waits, overwrite), c.asked) << c.name;
    EXPECT_EQ(PlanFiles(s), (std::vector<std::string>{"house.PLN", "house.pln"})) << c.name;
  }
}

// Ctrl-D deletes a file after its own question; the plan on the screen stays whatever
// the answer.
TEST(PlanCommands, DeleteAPlanFile) {
  struct Case {
    const char* name;
    ScriptItem answer;
    bool file_left;
  };
  const Case cases[] = {
      {"Y", ScriptItem("Y"), false},
      {"n", ScriptItem("n"), true},
      {"close button", ScriptItem(key::Close), true},
  };
  for (const Case& c : cases) {
    Scenario s({});
    DrawALine(s);
    s.backend().append({key::CtrlD, "OLD", key::Enter, c.answer});
    s.dir().write("OLD.PLN", DrawnPlanFile());
    WaitRecorder waits(s.backend());
    s.RunEditor();
    ASSERT_TRUE(s.script_ended) << c.name;
    EXPECT_EQ(s.backend().keys_left(), 0u) << c.name;
    EXPECT_EQ(s.dir().exists("OLD.PLN"), c.file_left) << c.name;
    EXPECT_EQ(s.program().plan.next_slot, 2) << c.name;
    EXPECT_TRUE(FrameNow(s) == waits.after(kKeysBeforeCommand).frame) << c.name;
    EXPECT_EQ(s.program().con.close_keys, kEditorCloseKeys) << c.name;
  }
}

}  // namespace
}  // namespace rw
