// The help screen and the demonstration screen. Both draw straight over the drawing
// area; the help screen puts the plan back by a full redraw, the demonstration leaves
// the area cleared and never adds anything to the plan store.
#include "app/help.h"

#include <span>
#include <string_view>

#include "app/editor_loop.h"
#include "drawing/screen_layout.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/plan_view.h"
#include "session/readout.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr ViewPort kHelpLeftPane{5, 5, 308, 359, true};
constexpr ViewPort kHelpRightPane{312, 5, 634, 359, true};
constexpr int kHelpFrameColour = 12;
constexpr int kHelpTextColour = 4;
constexpr int kHelpTextSize = 4;

// The lines that belong to no command: the panes' titles and the way back; and, below
// the edit commands, for a keyboard without a number pad, that the digits of the main
// row are the pad's as far as the program can tell.
constexpr HelpLine kHelpOwnLines[] = {
    {HelpPane::Edit, 15, 10, "        EDIT COMMANDS:"},
    {HelpPane::Edit, 15, 340, "DIGITS 1-9 above the LETTERS = NUMBERPAD"},
    {HelpPane::File, 15, 10, "            FILE COMMANDS:"},
    {HelpPane::File, 75, 285, "Esc = Back to program"},
};

// One demonstration line: how many line steps below the previous line it stands.
struct DemoLine {
  int steps_below;
  std::string_view text;
};

constexpr DemoLine kDemoPage1[] = {
    {0, "The key to this program, is a procedure to draw a measured line."},
    {2, "First, use the NUMBERPAD KEYS to move the cursor."},
    {2, "Press \"L\" to start the Line Drawing process."},
    {2, "Note: Use the Plus & Minus keys to adjust Cursor Speed."},
};

constexpr DemoLine kDemoPage2[] = {
    {0, "No Line will be drawn yet, but a Vertical and Horizontal ruler"},
    {1, "will appear in the lower left portion of the screen."},
    {2, "Move the Cursor to the desired End Point, Press \"L\" again, and"},
    {1, "the line will be drawn."},
    {2, "Or Press Esc & no line will be drawn. (useful for measuring)"},
};

// Page 2 clears only above the "<Enter> to leave this Demo Screen" line, which stays.
constexpr int kDemoEnterLineY = 210;
constexpr int kDemoTitleY = 10;
constexpr int kDemoFirstLineY = 50;

// The demonstration's line step: twice the height of "M" in the text style in force.
int DemoLineStep(const GraphicsDevice& g) { return 2 * TextHeight(g, "M"); }

// Clears a pane and writes its lines: its own, then those of the editor's commands.
void WritePane(GraphicsDevice& g, HelpPane pane) {
  SetViewPort(g, pane == HelpPane::Edit ? kHelpLeftPane : kHelpRightPane);
  ClearViewPort(g);
  SetTextStyle(g, kSmallFont, kHorizDir, kHelpTextSize);
  SetTextJustify(g, kLeftText, kTopText);
  const auto write = [&g, pane](const HelpLine& line) {
    if (line.pane == pane && !line.text.empty()) OutTextXY(g, line.x, line.y, line.text);
  };
  for (const HelpLine& line : kHelpOwnLines) write(line);
  for (const EditorCommand& command : EditorCommands()) {
    for (const HelpLine& line : command.help) write(line);
  }
}

// Title, lines and the double frame of one page, in the current colour; page 1 also
// has the Enter line below the frame.
void WriteDemoPage(GraphicsDevice& g, std::span<const DemoLine> lines, bool with_enter_line) {
  const int centre = GetMaxX(g) / 2;
  SetTextJustify(g, kCentreText, kTopText);
  SetTextStyle(g, kDefaultFont, kHorizDir, 3);
  OutTextXY(g, centre, kDemoTitleY, "Roomwise Demo Screen");
  SetTextStyle(g, kDefaultFont, kHorizDir, 1);
  const int s = DemoLineStep(g);
  int y = kDemoFirstLineY;
  for (const DemoLine& line : lines) {
    y += line.steps_below * s;
    OutTextXY(g, centre, y, line.text);
  }
  y += 2 * s;
  Rectangle(g, 5, 5, GetMaxX(g) - 5, y - 5);
  Rectangle(g, 1, 1, GetMaxX(g) - 1, y - 1);
  if (with_enter_line) OutTextXY(g, centre, y + 2 * s, "<Enter> to leave this Demo Screen");
}

// The first L replaces page 1 by page 2; the Enter line below stays.
void ShowDemoPage2(Program& p) {
  GraphicsDevice& g = p.gfx;
  SetTextStyle(g, kDefaultFont, kHorizDir, 1);
  const ViewPort saved = GetViewSettings(g);
  SetViewPort(g, 0, 0, GetMaxX(g), kDemoEnterLineY - DemoLineStep(g), true);
  ClearViewPort(g);
  SetViewPort(g, saved);
  WriteDemoPage(g, kDemoPage2, false);
  p.demo_page2_pending = false;
}

// L and E of the demonstration: the first sets the anchor, the second draws (L) or
// rubs out (E) the line from it. Nothing is stored.
void DemoLineKey(Program& p, bool erase) {
  GraphicsDevice& g = p.gfx;
  EditorState& e = p.editor;
  if (!e.line_anchor_set) {
    e.anchor_x = p.cursor.x;
    e.anchor_y = p.cursor.y;
    e.line_anchor_set = true;
    e.anchor_erases = erase;
    return;
  }
  // Colour 15 shows white like the background, so it rubs the line out.
  SetColor(g, erase ? 15 : kDrawingColour);
  Line(g, e.anchor_x, e.anchor_y, p.cursor.x, p.cursor.y);
  SetColor(g, kDrawingColour);
  e.line_anchor_set = false;
  ClearReadout(p);
}

// The demonstration's moves: the number-pad digits and the arrow keys, or the capitals
// H, K, M and P that share the arrows' scan codes, and Shift with an arrow or page key.
bool DemoMove(Key key, CursorMove& move) {
  if (const char digit = ShiftedMoveDigit(key); digit != '\0') key = CharKey(digit);
  switch (CapitalAsSpecial(key)) {
    case CharKey('1'):
      move = CursorMove::DownLeft;
      return true;
    case CharKey('2'):
    case ScanKey(scan::Down):
      move = CursorMove::Down;
      return true;
    case CharKey('3'):
      move = CursorMove::DownRight;
      return true;
    case CharKey('4'):
    case ScanKey(scan::Left):
      move = CursorMove::Left;
      return true;
    case CharKey('6'):
    case ScanKey(scan::Right):
      move = CursorMove::Right;
      return true;
    case CharKey('7'):
      move = CursorMove::UpLeft;
      return true;
    case CharKey('8'):
    case ScanKey(scan::Up):
      move = CursorMove::Up;
      return true;
    case CharKey('9'):
      move = CursorMove::UpRight;
      return true;
    default:
      return false;
  }
}

}  // namespace

void HelpScreen(Program& p) {
  GraphicsDevice& g = p.gfx;
  const ViewPort saved_view = GetViewSettings(g);
  const int saved_colour = GetColor(g);
  const int saved_style = g.line_style;
  const uint16_t saved_pattern = g.line_pattern;
  const int saved_thickness = g.line_thickness;

  SetColor(g, kHelpFrameColour);
  SetLineStyle(g, kSolidLn, 0, kThickWidth);
  Rectangle(g, 0, 0, 639, 360);
  Rectangle(g, 5, 5, 634, 365);
  Line(g, 310, 0, 310, 360);

  SetColor(g, kHelpTextColour);
  WritePane(g, HelpPane::Edit);
  WritePane(g, HelpPane::File);

  uint8_t key = 0;
  KeyPrompt(p.con, key, AnyKey(), kHelpKeys);

  SetColor(g, saved_colour);
  SetViewPort(g, saved_view);
  SetLineStyle(g, saved_style, saved_pattern, saved_thickness);
  ClearViewPort(g);
  RedrawPlan(p);
}

void DemoScreen(Program& p) {
  GraphicsDevice& g = p.gfx;
  WriteDemoPage(g, kDemoPage1, true);

  p.cursor.x = static_cast<int16_t>(GetMaxX(g) / 2);
  p.cursor.y = static_cast<int16_t>(GetMaxY(g) / 2);
  int under_cursor = GetPixel(g, p.cursor.x, p.cursor.y);
  DrawCursor(p, p.cursor.x, p.cursor.y);

  Key key{};
  do {
    key = ReadKeyAs(p.con, kDemoKeys);
    if (key == kPointerPress) key = PlacePointKey(p.editor);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    PutPixel(g, p.cursor.x, p.cursor.y, under_cursor);

    CursorMove move{};
    if (key == kPointerMove) {
      MoveCursorToward(p.cursor, p.con.pointer.x, p.con.pointer.y);
    } else if (key == CharKey('L') || key == CharKey('E')) {
      DemoLineKey(p, key == CharKey('E'));
      if (key == CharKey('L') && p.demo_page2_pending) ShowDemoPage2(p);
    } else if (key == CharKey(ch::Esc)) {
      p.editor.line_anchor_set = false;
      ClearReadout(p);
    } else if (key == CharKey('+')) {
      SpeedUp(p);
    } else if (key == CharKey('-')) {
      SpeedDown(p);
    } else if (key == CharKey('5')) {
      p.cursor.x = static_cast<int16_t>(GetMaxX(g) / 2);
      p.cursor.y = static_cast<int16_t>(GetMaxY(g) / 2);
    } else if (DemoMove(key, move)) {
      MoveCursor(p.cursor, move);
    }

    under_cursor = GetPixel(g, p.cursor.x, p.cursor.y);
    PutPixel(g, p.cursor.x, p.cursor.y, kDrawingColour);
    DrawCursor(p, p.cursor.x, p.cursor.y);
    if (p.editor.line_anchor_set) ShowReadout(p);
  } while (key != CharKey(ch::Enter));

  ClearViewPort(g);
}

}  // namespace rw
