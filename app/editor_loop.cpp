// The editor loop and its key map.
#include "app/editor_loop.h"

#include "app/help.h"
#include "drawing/line_types.h"
#include "drawing/screen_layout.h"
#include "editor/dimensions.h"
#include "editor/lines.h"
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
#include "session/plan_view.h"
#include "session/readout.h"

namespace rw {

namespace {

// The code that ends the program at once, typed with Alt and 2 3 2 on the number pad.
constexpr uint8_t kQuitCode = 232;

// L and E share the anchor: the second of either finishes with its own kind.
void LineOrEraseLine(Program& p, bool erase) {
  EditorState& e = p.editor;
  if (e.line_anchor_set) {
    if (erase) {
      AddEraseLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    } else {
      AddLine(p, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
    }
    e.line_anchor_set = false;
    ClearReadout(p);
  } else {
    e.anchor_x = p.cursor.x;
    e.anchor_y = p.cursor.y;
    e.line_anchor_set = true;
  }
}

void Carry(Program& p, EditorCommand command, Key key) {
  switch (command) {
    case EditorCommand::None:
      break;
    case EditorCommand::CursorKey:
      CursorKeyHandler(p, key);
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
      OnePixelMove(p, KeyCode(key));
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
      if (EditCommand(p)) PlanReview(p);
      break;
  }
}

}  // namespace

EditorCommand CommandForKey(Key key) {
  if (IsSpecial(key)) {
    switch (KeyCode(key)) {
      case scan::Home:
      case scan::Up:
      case scan::PgUp:
      case scan::Left:
      case scan::Right:
      case scan::End:
      case scan::Down:
      case scan::PgDn:
        return EditorCommand::OnePixelMove;
      case scan::AltR:
        return EditorCommand::Rectangle;
      case scan::AltU:
        return EditorCommand::Undo;
      case scan::AltP:
        return EditorCommand::Print;
      case scan::AltA:
        return EditorCommand::Abandon;
      case scan::AltS:
        return EditorCommand::Save;
      case scan::AltD:
        return EditorCommand::Dimension;
      case scan::AltF:
        return EditorCommand::InsertFigure;
      case scan::AltL:
      case scan::F5:
        return EditorCommand::Load;
      case scan::AltX:
        return EditorCommand::Leave;
      case scan::AltC:
        return EditorCommand::Circle;
      case scan::F1:
        return EditorCommand::Help;
      case scan::Ins:
        return EditorCommand::TextEntry;
      case scan::Del:
        return EditorCommand::AreaDeletion;
      case scan::CtrlF10:
        return EditorCommand::EditPlan;
      default:
        return EditorCommand::None;
    }
  }
  switch (KeyCode(key)) {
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
    case ch::Ctrl('D'):
      return EditorCommand::DeletePlanFile;
    case ch::Esc:
      return EditorCommand::CancelLine;
    case ' ':
      return EditorCommand::NextLineType;
    case '[':
    case ']':
      return EditorCommand::SquareFootage;
    case ch::CtrlBackspace:
      return EditorCommand::ToggleInstructions;
    default:
      return EditorCommand::None;
  }
}

void EditorPass(Program& p) {
  EditorState& e = p.editor;
  e.awaiting_command = true;
  e.key = ReadKeyAs(p.con, kEditorKeys);
  e.awaiting_command = false;
  DrawCursor(p, p.cursor.x, p.cursor.y);
  Carry(p, CommandForKey(e.key), e.key);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  if (e.line_anchor_set) ShowReadout(p);
  if (e.key == CharKey(kQuitCode)) {
    CloseGraph(p.gfx);
    Halt(0);
  }
}

void EditorLoop(Program& p) {
  // The window's close button asks to leave for the rest of the run, also at the
  // commands' prompts.
  p.con.close_keys = std::string(*kEditorKeys.close);
  p.cursor.x = static_cast<int16_t>(GetMaxX(p.gfx) / 2);
  p.cursor.y = static_cast<int16_t>(GetMaxY(p.gfx) / 2);
  DrawCursor(p, p.cursor.x, p.cursor.y);
  for (;;) EditorPass(p);
}

}  // namespace rw
