// The editor loop and its command table.
#include "app/editor_loop.h"

#include "app/help.h"
#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "editor/dimensions.h"
#include "editor/lines.h"
#include "editor/move_tool.h"
#include "editor/review.h"
#include "editor/shape_tools.h"
#include "editor/square_footage.h"
#include "editor/undo.h"
#include "figures/placement.h"
#include "files/plan_commands.h"
#include "platform/console/keys.h"
#include "printing/print_job.h"
#include "session/cursor.h"
#include "session/graphics_screen.h"
#include "session/length_prompt.h"
#include "session/plan_view.h"
#include "session/readout.h"

namespace rw {

namespace {

// The code that ends the program at once, typed with Alt and 2 3 2 on the number pad.
constexpr uint8_t kQuitCode = 232;

// L and E share the anchor: the second of either finishes with its own kind.
void LineOrEraseLine(Program& p, bool erase) {
  // Works in two presses through the anchor in p.editor: the first keeps the cursor's place, the
  // second draws from there to where the cursor is now. L at (10, 20) and then E at (50, 20) calls
  // AddEraseLine with 10, 20, 50, 20; the kind of the first press does not matter to the result.
  EditorState& e = p.editor;
  if (e.line_anchor_set) {
    if (erase) {
      AddEraseLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    } else {
      AddLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    }
    // The end of one line is not the start of the next: with the anchor dropped, another L or E
    // begins afresh.
    e.line_anchor_set = false;
    ClearReadout(p);
  } else {
    e.anchor_x = p.cursor.x;
    e.anchor_y = p.cursor.y;
    e.line_anchor_set = true;
    // Keeps the kind of the key that set the anchor. The second press goes by its own `erase` and
    // does not read this.
    e.anchor_erases = erase;
  }
}

// One row a command, searched from the top by CommandForKey, so a key listed in two rows would run
// the upper one alone. The lambdas capture nothing and reach all state through Program. Designated
// initializers must follow the order in which EditorCommand declares its members; a row that
// leaves out tool_starts_with_mark or help gets the default.
constexpr EditorCommand kCommands[] = {
    {.name = "cursor key",
     .keys = {CharKey('1'), CharKey('2'), CharKey('3'), CharKey('4'), CharKey('5'), CharKey('6'),
              CharKey('7'), CharKey('8'), CharKey('9'), CharKey('+'), CharKey('-')},
     .run = [](Program& p, Key key) { CursorKeyHandler(p, key); },
     .help = {{{HelpPane::Edit, 15, 40, "Move CURSOR   with  NUMBERPAD KEYS"},
               {HelpPane::Edit, 15, 320, "    -    Cursor Speed    + "}}}},
    {.name = "line",
     .keys = {CharKey('L')},
     .run = [](Program& p, Key) { LineOrEraseLine(p, false); },
     .help = {{{HelpPane::Edit, 15, 60, "Toggle LINE DRAW on & off           L"}}}},
    {.name = "erase line",
     .keys = {CharKey('E')},
     .run = [](Program& p, Key) { LineOrEraseLine(p, true); },
     .help = {{{HelpPane::Edit, 15, 80, "Toggle ERASE LINE on & off          E"}}}},
    {.name = "delete a plan file",
     .keys = {CharKey(ch::Ctrl('D'))},
     .run = [](Program& p, Key) { DeleteCommand(p); },
     .help = {{{HelpPane::File, 15, 120, "DELETE a Plan from Disk         Ctrl D"}}}},
    {.name = "cancel the line",
     .keys = {CharKey(ch::Esc)},
     .run =
         [](Program& p, Key) {
           // Nothing is added to the plan before the second L or E, so forgetting the anchor is
           // enough to cancel; there is no line to take back. The readout has to be cleared here,
           // since EditorPass only shows it while an anchor is set and does not clear it.
           p.editor.line_anchor_set = false;
           ClearReadout(p);
         },
     .help = {{{HelpPane::Edit, 15, 100, "Cancel LINE & ERASE LINE          Esc"}}}},
    {.name = "next line type",
     .keys = {CharKey(' ')},
     .run = [](Program& p, Key) { NextLineType(p); },
     .help = {{{HelpPane::Edit, 15, 120, "Select LINE TYPE                Spc Bar"}}}},
    {.name = "square footage",
     .keys = {CharKey('['), CharKey(']')},
     .run = [](Program& p, Key) { SquareFootageTool(p); },
     .help = {{{HelpPane::Edit, 15, 220, "Calculate SQUARE FOOTAGE         [ or ]"}}}},
    {.name = "instructions on or off",
     .keys = {CharKey(ch::CtrlBackspace)},
     .run = [](Program& p, Key) { p.editor.instructions_on = !p.editor.instructions_on; }},
    {.name = "one-pixel move",
     .keys = {ScanKey(scan::Home), ScanKey(scan::Up), ScanKey(scan::PgUp), ScanKey(scan::Left),
              ScanKey(scan::Right), ScanKey(scan::End), ScanKey(scan::Down), ScanKey(scan::PgDn)},
     .run = [](Program& p, Key key) { OnePixelMove(p, KeyCode(key)); }},
    // For a keyboard without a number pad: Shift with the arrow and page keys steps as the
    // pad's digits do.
    {.name = "move by the speed",
     .keys = {ScanKey(scan::ShiftHome), ScanKey(scan::ShiftUp), ScanKey(scan::ShiftPgUp),
              ScanKey(scan::ShiftLeft), ScanKey(scan::ShiftRight), ScanKey(scan::ShiftEnd),
              ScanKey(scan::ShiftDown), ScanKey(scan::ShiftPgDn)},
     .run = [](Program& p, Key key) { CursorKeyHandler(p, key); }},
    {.name = "follow the pointer",
     .keys = {kPointerMove},
     .run = [](Program& p, Key key) { CursorKeyHandler(p, key); }},
    {.name = "rectangle",
     .keys = {ScanKey(scan::AltR)},
     .run = [](Program& p, Key) { RectangleTool(p); },
     .tool_starts_with_mark = true,
     .help = {{{HelpPane::Edit, 15, 240, "Make a RECTANGLE           Alt R  & <R>"},
               {HelpPane::Edit, 15, 260, "Show the FRAMING           Alt R  & <F>"}}}},
    {.name = "undo",
     .keys = {ScanKey(scan::AltU), CharKey(ch::Ctrl('Z'))},
     .run = [](Program& p, Key) { UndoLastAction(p); },
     .help = {{{HelpPane::Edit, 15, 180, "UNDO the Last Action              Alt U"}}}},
    {.name = "redo",
     .keys = {CharKey(ch::Ctrl('Y'))},
     .run = [](Program& p, Key) { RedoLastAction(p); }},
    // Only while a line is under way: the length is measured from its anchor.
    {.name = "typed length",
     .keys = {CharKey('=')},
     .run =
         [](Program& p, Key) {
           // With no anchor the key is still found in the table but does nothing.
           if (p.editor.line_anchor_set) TypedLengthMove(p);
         }},
    {.name = "select and move",
     .keys = {ScanKey(scan::AltM)},
     .run = [](Program& p, Key) { MoveTool(p); }},
    {.name = "print",
     .keys = {ScanKey(scan::AltP)},
     .run = [](Program& p, Key) { PrintJob(p); },
     .help = {{{HelpPane::File, 15, 100, "PRINT the Current Plan          Alt P"}}}},
    {.name = "abandon",
     .keys = {ScanKey(scan::AltA)},
     .run = [](Program& p, Key) { AbandonCommand(p); },
     .help = {{{HelpPane::File, 15, 40, "ABANDON the current Plan        Alt A"}}}},
    {.name = "save",
     .keys = {ScanKey(scan::AltS)},
     .run = [](Program& p, Key) { SaveCommand(p); },
     .help = {{{HelpPane::File, 15, 80, "SAVE a Plan To Disk             Alt S"}}}},
    {.name = "dimension",
     .keys = {ScanKey(scan::AltD)},
     .run = [](Program& p, Key) { DimensionTool(p); },
     .tool_starts_with_mark = true,
     .help = {{{HelpPane::Edit, 15, 200, "AUTOMATIC DIMENSIONS              Alt D"}}}},
    {.name = "insert a figure",
     .keys = {ScanKey(scan::AltF)},
     .run = [](Program& p, Key) { InsertFigure(p); },
     .help = {{{HelpPane::Edit, 15, 160, "Insert a PRE-DRAWN Figure         Alt F"}}}},
    {.name = "load",
     .keys = {ScanKey(scan::AltL), ScanKey(scan::F5)},
     .run = [](Program& p, Key) { LoadCommand(p); },
     .help = {{{HelpPane::File, 15, 60, "LOAD a Plan from Disk           Alt L"}}}},
    {.name = "leave",
     .keys = {ScanKey(scan::AltX)},
     .run = [](Program& p, Key) { LeaveCommand(p); },
     .help = {{{HelpPane::File, 15, 200, "EXIT the Program                Alt X"}}}},
    {.name = "circle",
     .keys = {ScanKey(scan::AltC)},
     .run = [](Program& p, Key) { CircleTool(p); },
     .tool_starts_with_mark = true,
     .help = {{{HelpPane::Edit, 15, 280, "Make a CIRCLE or an OVAL          Alt C"}}}},
    {.name = "help", .keys = {ScanKey(scan::F1)}, .run = [](Program& p, Key) { HelpScreen(p); }},
    {.name = "text entry",
     .keys = {ScanKey(scan::Ins)},
     .run = [](Program& p, Key) { TextEntry(p); },
     .help = {{{HelpPane::Edit, 15, 140, "Insert TEXT,  ENTER Cancels       Ins"}}}},
    {.name = "area deletion",
     .keys = {ScanKey(scan::Del)},
     .run = [](Program& p, Key) { AreaDeletionTool(p); },
     .tool_starts_with_mark = true,
     .help = {{{HelpPane::Edit, 15, 300, "DELETE part of the Screen          Del"}}}},
    {.name = "edit the plan",
     .keys = {ScanKey(scan::CtrlF10)},
     .run =
         [](Program& p, Key) {
           // The review starts only when EditCommand returns true; otherwise the editor simply
           // goes on to its next pass.
           if (EditCommand(p)) PlanReview(p);
         },
     .help = {{{HelpPane::File, 15, 140, "EDIT the Current Plan          Ctrl F-10"},
               {HelpPane::File, 19, 155, "( SAVE the Plan BEFORE Editing the Plan )"}}}},
};

}  // namespace

// The span looks into the constant table, which lasts for the whole run, so callers may hold on to
// it and to its rows.
std::span<const EditorCommand> EditorCommands() { return kCommands; }

// Compares the key with each row's keys in table order. The result points into the table and is
// not the caller's to free; it is null for a key that no row lists, which callers must check.
const EditorCommand* CommandForKey(Key key) {
  for (const EditorCommand& command : kCommands) {
    for (Key k : command.keys.all()) {
      if (k == key) return &command;
    }
  }
  return nullptr;
}

// One key from wait to finish. The cursor must already be on the screen on entry, and is there
// again at the end: the DrawCursor before the command takes it off at its old place, and the one
// after puts it at the place the command left it.
void EditorPass(Program& p) {
  EditorState& e = p.editor;
  // True only during the wait for a key. It is false again before the command runs, so the keys a
  // tool reads for itself are not taken for the editor's own wait.
  e.awaiting_command = true;
  e.key = ReadKeyAs(p.con, kEditorKeys);
  // Replaced in e.key before the lookup, so the command, its key argument and the quit test below
  // all see the key that PlacePointKey chose and not the press.
  if (e.key == kPointerPress) e.key = PlacePointKey(e);
  e.awaiting_command = false;
  DrawCursor(p, p.cursor.x, p.cursor.y);
  if (const EditorCommand* command = CommandForKey(e.key)) {
    // These tools start with the cursor's mark standing on the screen, so it is drawn once more at
    // the same place before they run.
    if (command->tool_starts_with_mark) DrawCursor(p, p.cursor.x, p.cursor.y);
    command->run(p, e.key);
  }
  DrawCursor(p, p.cursor.x, p.cursor.y);
  // Tested after the command has run: the L that sets an anchor shows the readout in the same
  // pass, while the L that finishes a line, or Esc, has dropped the anchor and the readout stays
  // cleared.
  if (e.line_anchor_set) ShowReadout(p);
  // This code has no row in the table, so no command has run for it. It ends the program without
  // passing through LeaveCommand, and the graphics screen is closed first because nothing after
  // Halt would do it.
  if (e.key == CharKey(kQuitCode)) {
    CloseGraph(p.gfx);
    Halt(0);
  }
}

// Has no way out of its own: the run ends inside a pass, as with the quit code's Halt.
void EditorLoop(Program& p) {
  // The window's close button asks to leave for the rest of the run, also at the
  // commands' prompts; a tool makes it its own while it reads.
  p.con.close_keys = std::string(*kEditorKeys.close);
  // Needs the graphics screen open, since the middle comes from its largest coordinates; the
  // division drops the half, so a largest x of 639 gives 319.
  p.cursor.x = static_cast<int16_t>(GetMaxX(p.gfx) / 2);
  p.cursor.y = static_cast<int16_t>(GetMaxY(p.gfx) / 2);
  // Puts up the cursor that the first pass expects to find and take off.
  DrawCursor(p, p.cursor.x, p.cursor.y);
  for (;;) EditorPass(p);
}

}  // namespace rw
