// Lines, erase lines and text entry.
#include "editor/lines.h"

#include <string>

#include "drawing/line_types.h"
#include "platform/console/keys.h"
#include "platform/graphics/clamp.h"
#include "session/graphics_screen.h"
#include "session/plan_view.h"
#include "textui/close_button.h"
#include "textui/dialogs.h"

namespace rw {

// Draws the line at once and then stores the same end points and line type, so a later redraw
// repeats what is on the screen. When AppendElement returns true, the limit messages follow, and
// these end with a redraw of the whole plan.
void AddLine(Program& p, int x1, int y1, int x2, int y2) {
  SetColor(p.gfx, kDrawingColour);
  SetBkColor(p.gfx, kDrawingBackground);
  Line(p.gfx, x1, y1, x2, y2);
  if (AppendElement(p.plan, kKindLine, x1, y1, x2, y2, {}, p.current_line_type)) {
    ShowLimitMessages(p);
  }
}

// Erases by drawing in colour 0 and storing that as an element of its own; the lines beneath stay
// in the plan. The redraw walks the store in order, so an erase line covers only what was stored
// before it.
void AddEraseLine(Program& p, int x1, int y1, int x2, int y2) {
  const int remembered = GetColor(p.gfx);
  SetColor(p.gfx, 0);
  SetBkColor(p.gfx, kDrawingBackground);
  Line(p.gfx, x1, y1, x2, y2);
  AppendElement(p.plan, kKindEraseLine, x1, y1, x2, y2, {}, p.current_line_type);
  SetColor(p.gfx, remembered);
}

// Typing stops taking characters at the 71 an element can hold, so what is on the screen
// is what the plan keeps.
std::string TypeText(Program& p, int x, int y) {
  GraphicsDevice& g = p.gfx;
  SelectPaneFont(g);
  // Each character typed advances by the width of an M, so Backspace can step back by the same
  // amount whichever character it removes.
  const int advance = TextWidth(g, "M");
  int typing_x = x;
  std::string text;
  KeySet allowed = KeyRange(32, 125);
  allowed.set(ch::Backspace);
  allowed.set(ch::Enter);

  // Named so that it lives until the function returns; an unnamed temporary would be gone before
  // the first key was read.
  const CloseButtonAs close_button(p.con, kCloseAsEnterThenAltX);
  uint8_t key = 0;
  for (;;) {
    KeyPrompt(p.con, key, allowed);
    if (key == ch::Enter) return text;
    if (key == ch::Backspace) {
      // With nothing typed there is no character to wipe, and stepping back would move the typing
      // position left of x.
      if (text.empty()) continue;
      typing_x -= advance;
      SetColor(g, 0);
      // Wipes the character by writing it again in colour 0, so this has to come before pop_back
      // removes it from the text.
      OutTextXY(g, typing_x, y, text.substr(text.size() - 1));
      SetColor(g, kDrawingColour);
      text.pop_back();
    } else if (text.size() < static_cast<size_t>(kElementTextMax)) {
      text.push_back(static_cast<char>(key));
      OutTextXY(g, typing_x, y, text.substr(text.size() - 1));
      typing_x += advance;
    }
  }
}

// A text after many texts at the right edge keeps growing; it must not wrap round to the
// far side.
int16_t TextEndX(GraphicsDevice& g, int x, std::string_view text) {
  // Selected before measuring, because the widths depend on the font in force.
  SelectPaneFont(g);
  return ClampTo<int16_t>(x + TextWidth(g, text) + TextWidth(g, "M"));
}

int16_t AddText(Program& p, int x, int y, std::string_view text) {
  const int16_t end = TextEndX(p.gfx, x, text);
  // The end position is stored as the second corner, with the same y because the text runs along
  // one line.
  AppendElement(p.plan, kKindText, x, y, end, y, text, p.current_line_type);
  return end;
}

void TextEntry(Program& p) {
  const std::string text = TypeText(p, p.cursor.x, p.cursor.y);
  // Moves the cursor one M past the text, so a second entry carries on along the same line.
  p.cursor.x = AddText(p, p.cursor.x, p.cursor.y, text);
}

void ShowLimitMessages(Program& p) {
  OnTextScreen(p, [&] {
    uint8_t key = 0;
    MessageBox(p.windows, key, " This Plan will exceed 700 Elements ... hit a key ", AnyKey(), 10,
               5);
    MessageBox(p.windows, key, " Save the Plan, See Manual about editing ... hit a key ", AnyKey(),
               10, 5);
  });
  // Runs after OnTextScreen has returned, since the plan has to be drawn on the graphics screen
  // and not on the text screen.
  RedrawPlan(p);
}

}  // namespace rw
