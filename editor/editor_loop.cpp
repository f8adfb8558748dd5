// The editor loop and its key map.
#include "editor/editor_loop.h"

#include "app/help.h"
#include "app/startup.h"
#include "editor/cursor.h"
#include "editor/dimensions.h"
#include "editor/line_types.h"
#include "editor/lines.h"
#include "editor/readout.h"
#include "editor/screen_layout.h"
#include "editor/shape_tools.h"
#include "editor/square_footage.h"
#include "figures/placement.h"
#include "files/plan_commands.h"
#include "plan/undo.h"
#include "printing/print_job.h"

namespace rw {

namespace {

// The code that ends the program at once, typed with Alt and 2 3 2 on the number pad.
constexpr uint8_t kQuitCode = 232;

// Changes only a to z; digits, control codes and codes above 127 come back as they are.
uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// L and E share the anchor: the second of either finishes with its own kind.
void LineOrEraseLine(Program& p, bool erase) {
  // The first press only remembers the cursor position; nothing is drawn or stored until the
  // second press gives the other end. An L followed by an E therefore stores one erase line from
  // the L's position.
  EditorState& e = p.editor;
  if (e.line_anchor_set) {
    if (erase) {
      AddEraseLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    } else {
      AddLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    }
    e.line_anchor_set = false;
    // EditorPass shows the read-out only while an anchor is set and does not clear it afterwards,
    // so whatever drops the anchor has to clear it here.
    ClearReadout(p);
  } else {
    e.anchor_x = p.cursor.x;
    e.anchor_y = p.cursor.y;
    e.line_anchor_set = true;
  }
}

// The key goes along with the command because one command covers several keys: CursorKeyHandler
// and OnePixelMove need it to tell which was pressed.
void Carry(Program& p, EditorCommand command, uint8_t key_as_typed) {
  switch (command) {
    case EditorCommand::None:
      break;
    case EditorCommand::CursorKey:
      CursorKeyHandler(p, key_as_typed);
      break;
    case EditorCommand::Line:
      LineOrEraseLine(p, false);
      break;
    case EditorCommand::EraseLine:
      LineOrEraseLine(p, true);
      break;
    case EditorCommand::DeletePlanFile:
      DeleteCommand(p);
      break;
    case EditorCommand::CancelLine:
      // Forgetting the anchor is enough, since an unfinished line has not reached the plan and
      // leaves nothing to undo.
      p.editor.line_anchor_set = false;
      ClearReadout(p);
      break;
    case EditorCommand::NextLineType:
      NextLineType(p);
      break;
    case EditorCommand::SquareFootage:
      SquareFootageTool(p);
      break;
    case EditorCommand::ToggleInstructions:
      p.editor.instructions_on = !p.editor.instructions_on;
      break;
    case EditorCommand::OnePixelMove:
      OnePixelMove(p, key_as_typed);
      break;
    case EditorCommand::Rectangle:
      DrawCursor(p, p.cursor.x, p.cursor.y);
      RectangleTool(p);
      break;
    case EditorCommand::Undo:
      UndoLastElement(p);
      break;
    case EditorCommand::Print:
      PrintJob(p);
      break;
    case EditorCommand::Abandon:
      AbandonCommand(p);
      break;
    case EditorCommand::Save:
      SaveCommand(p);
      break;
    case EditorCommand::Dimension:
      // DimensionTool has to start with the cursor showing, and EditorPass has already called
      // DrawCursor to prepare for the command, so it is called once more here. The rectangle,
      // circle and area deletion tools are entered the same way.
      DrawCursor(p, p.cursor.x, p.cursor.y);
      DimensionTool(p);
      break;
    case EditorCommand::InsertFigure:
      InsertFigure(p);
      break;
    case EditorCommand::Load:
      LoadCommand(p);
      break;
    case EditorCommand::Leave:
      LeaveCommand(p);
      break;
    case EditorCommand::Circle:
      DrawCursor(p, p.cursor.x, p.cursor.y);
      CircleTool(p);
      break;
    case EditorCommand::Help:
      HelpScreen(p);
      break;
    case EditorCommand::TextEntry:
      TextEntry(p);
      break;
    case EditorCommand::AreaDeletion:
      DrawCursor(p, p.cursor.x, p.cursor.y);
      AreaDeletionTool(p);
      break;
    case EditorCommand::EditPlan:
      EditCommand(p);
      break;
  }
}

}  // namespace

// The same number means different things in the two tables, so special must be right: 45 after a
// zero byte is Leave, but 45 typed plainly is the minus sign, a cursor key. Codes without an entry
// give None, which Carry ignores.
EditorCommand CommandForKey(uint8_t key, bool special) {
  if (special) {
    switch (key) {
      case 71:
      case 72:
      case 73:
      case 75:
      case 77:
      case 79:
      case 80:
      case 81:
        return EditorCommand::OnePixelMove;
      case 19:
        return EditorCommand::Rectangle;
      case 22:
        return EditorCommand::Undo;
      case 25:
        return EditorCommand::Print;
      case 30:
        return EditorCommand::Abandon;
      case 31:
        return EditorCommand::Save;
      case 32:
        return EditorCommand::Dimension;
      case 33:
        return EditorCommand::InsertFigure;
      case 38:
      case 63:
        return EditorCommand::Load;
      // 45 is the 0x2d that EditorLoop puts after a zero byte in close_keys, so closing the window
      // ends up at this command.
      case 45:
        return EditorCommand::Leave;
      case 46:
        return EditorCommand::Circle;
      case 59:
        return EditorCommand::Help;
      case 82:
        return EditorCommand::TextEntry;
      case 83:
        return EditorCommand::AreaDeletion;
      case 103:
        return EditorCommand::EditPlan;
      default:
        return EditorCommand::None;
    }
  }
  // Folding the case here lets one label serve both l and L; Carry still receives the key as it
  // was typed.
  switch (UpperCase(key)) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '+':
    case '-':
      return EditorCommand::CursorKey;
    case 'L':
      return EditorCommand::Line;
    case 'E':
      return EditorCommand::EraseLine;
    case 4:
      return EditorCommand::DeletePlanFile;
    case 27:
      return EditorCommand::CancelLine;
    case ' ':
      return EditorCommand::NextLineType;
    case '[':
    case ']':
      return EditorCommand::SquareFootage;
    case 127:
      return EditorCommand::ToggleInstructions;
    default:
      return EditorCommand::None;
  }
}

void EditorPass(Program& p) {
  EditorState& e = p.editor;
  e.key = ReadKey(p.con);
  // Tested once per pass, after the first key byte has been read, so the key in hand is not
  // affected by the change.
  if (!NumLockTest(p)) NumLockOn(p);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  // A zero byte announces a special key whose code is the next byte. Both must be read in the same
  // pass, or the code would be taken for an ordinary key in the next one.
  if (e.key == 0) {
    e.key = ReadKey(p.con);
    Carry(p, CommandForKey(e.key, true), e.key);
  } else {
    Carry(p, CommandForKey(e.key, false), e.key);
  }
  DrawCursor(p, p.cursor.x, p.cursor.y);
  // Asked after the command has run, so the read-out appears as soon as a line is begun and is not
  // drawn again once it is finished or cancelled.
  if (e.line_anchor_set) ShowReadout(p);
  // The quit code maps to no command, so Carry has done nothing with it. The graphics screen is
  // closed before the halt, and LeaveCommand is not called on this way out.
  if (e.key == kQuitCode) {
    CloseGraph(p.gfx);
    Halt(0);
  }
}

void EditorLoop(Program& p) {
  // The window's close button asks to leave, as Alt-X does.
  p.con.close_keys = std::string("\0\x2d", 2);
  // Halving the largest coordinate gives the middle of the whole screen, status strip included:
  // 639 and 479 give 319 and 239.
  p.cursor.x = static_cast<int16_t>(GetMaxX(p.gfx) / 2);
  p.cursor.y = static_cast<int16_t>(GetMaxY(p.gfx) / 2);
  // Puts the cursor up before the first pass, because EditorPass calls DrawCursor before each
  // command on the footing that the cursor is already showing.
  DrawCursor(p, p.cursor.x, p.cursor.y);
  // The loop has no exit of its own; the quit code leaves it through Halt.
  for (;;) EditorPass(p);
}

void ClearStatusStrip(Program& p) { ClearPane(p.gfx, kStatusStrip); }

void RestoreStatusPanes(Program& p) {
  ShowSpeedPane(p);
  ShowHelpPane(p);
  // Puts the user's current line type back in force as well as painting its pane, so the next line
  // is drawn in the type the pane shows.
  LineTypeSetter(p, p.current_line_type);
}

}  // namespace rw
