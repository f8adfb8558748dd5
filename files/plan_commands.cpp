// The editor's plan commands and their prompts. The prompts are drawn straight over the
// drawing; whatever the answer, the command ends with the drawing area showing the plan
// (redrawn, or a new plan's empty area), or with the end of the program.
#include "files/plan_commands.h"

#include "files/file_screen.h"
#include "files/plan_files.h"
#include "platform/console/keys.h"
#include "session/cursor.h"
#include "session/exit_screen.h"
#include "session/graphics_screen.h"
#include "session/plan_size.h"
#include "session/plan_view.h"
#include "textui/close_button.h"

namespace rw {

namespace {

// Every prompt: light red triplex letters, each line centred; the colour in force
// comes back, the text style stays as the prompt set it.
void DrawPrompt(Program& p, const std::vector<PromptLine>& lines) {
  GraphicsDevice& g = p.gfx;
  const int remembered = GetColor(g);
  SetColor(g, kPromptColour);
  SetTextStyle(g, kTriplexFont, kHorizDir, kPromptTextSize);
  SetTextJustify(g, kCentreText, kTopText);
  const int centre = GetMaxX(g) / 2;
  for (const PromptLine& line : lines) OutTextXY(g, centre, line.y, line.text);
  SetColor(g, remembered);
}

// Waits for one of the prompt's keys. The close button answers Esc, which keeps the
// plan on the screen, except at the load prompt, which has no way back to the drawing:
// there it answers Enter and the save screen comes up.
uint8_t WaitForAnswer(Program& p, const KeySet& allowed, std::string_view close_keys) {
  const CloseButtonAs close_button(p.con, close_keys);
  uint8_t key = 0;
  KeyPrompt(p.con, key, allowed);
  return key;
}

// The plan is emptied for a new one; the caller decides about the name.
void DropPlan(Program& p) {
  ClearPlan(p.plan, HeaderScaleCode(p.plan));
  p.plan.plan_present = false;
}

// False when the plan was not written: the save failed (the user has been told) or the
// user left the save screen with Esc, which means "not this way", never "throw it away".
bool SaveAs(Program& p) {
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  return SavePlanAs(p);
}

void RunFileScreen(Program& p, FileScreenMode mode) {
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  FileScreen(p, mode);
}

void RunSizeScreen(Program& p) {
  const CloseButtonAs close_button(p.con, kCloseAsEsc);
  NewPlanSizeScreen(p);
}

}  // namespace

std::vector<PromptLine> LeavePromptLines() {
  return {{70, "DO YOU REALLY HAVE TO GO?"},
          {150, "Press <X> to ABANDON this screen now"},
          {200, "Press ENTER to SAVE this screen first"},
          {250, "<ESC> to RETURN the PRESENT SCREEN"}};
}

std::vector<PromptLine> LoadPromptLines() {
  return {{30, "LOAD FILE PROCEDURE"},
          {200, "Press enter to save this screen first"},
          {250, "Press <Esc> to abandon this screen now"}};
}

std::vector<PromptLine> AbandonPromptLines() {
  return {{30, "ABANDON THIS SCREEN?"},
          {150, "Press <A> to abandon this screen now"},
          {200, "<Enter> to save this screen first."},
          {250, "<Esc> to return to this screen"}};
}

std::vector<PromptLine> EditPromptLines(const std::string& plan_name) {
  return {{30, "EDIT THIS PLAN?"},
          {150, "Press <Enter> to Save this Plan First"},
          {200, "<E> to Edit " + plan_name + ".PLN" + " UNSAVED."},
          {250, "<Esc> to return to this screen"}};
}

KeySet LeavePromptKeys() { return Keys({ch::Enter, ch::Esc, 'X'}); }
KeySet LoadPromptKeys() { return Keys({ch::Enter, ch::Esc}); }
KeySet AbandonPromptKeys() { return Keys({ch::Enter, ch::Esc, 'A'}); }
KeySet EditPromptKeys() { return Keys({ch::Enter, ch::Esc, 'E'}); }

uint8_t LeavePrompt(Program& p) {
  DrawPrompt(p, LeavePromptLines());
  return WaitForAnswer(p, LeavePromptKeys(), kCloseAsEsc);
}

void LoadPrompt(Program& p) { DrawPrompt(p, LoadPromptLines()); }
void AbandonPrompt(Program& p) { DrawPrompt(p, AbandonPromptLines()); }
void EditPrompt(Program& p) { DrawPrompt(p, EditPromptLines(p.current_plan_name)); }

void DeleteCommand(Program& p) {
  OnTextScreen(p, [&] {
    RunFileScreen(p, FileScreenMode::Delete);
    // Closing the window at the Y or N question keeps the file.
    const CloseButtonAs close_button(p.con, "N");
    DeletePlan(p, p.chosen_file_name);
  });
  ClearAndRedraw(p);
}

void SaveCommand(Program& p) {
  SaveAs(p);
  ClearAndRedraw(p);
}

void AbandonCommand(Program& p) {
  AbandonPrompt(p);
  const uint8_t key = WaitForAnswer(p, AbandonPromptKeys(), kCloseAsEsc);
  if (key == ch::Esc) {
    ClearAndRedraw(p);
    return;
  }
  // After Enter the plan keeps the name it was just saved under; after A it has none.
  // A save that did not happen keeps the plan: back to the drawing.
  if (key == ch::Enter && !SaveAs(p)) {
    ClearAndRedraw(p);
    return;
  }
  ClearViewPort(p.gfx);
  DropPlan(p);
  if (key == 'A') UnnamePlan(p);
  RunSizeScreen(p);
}

void LoadCommand(Program& p) {
  if (p.plan.plan_present) {
    LoadPrompt(p);
    if (WaitForAnswer(p, LoadPromptKeys(), kCloseAsEnter) == ch::Enter && !SaveAs(p)) {
      ClearAndRedraw(p);
      return;
    }
    DropPlan(p);
    UnnamePlan(p);
  }
  OnTextScreen(p, [&] {
    RunFileScreen(p, FileScreenMode::Load);
    if (PlanFileExists(p, p.chosen_file_name)) LoadPlan(p, p.chosen_file_name);
  });
  ClearAndRedraw(p);
  ShowSpeedPane(p);
}

void LeaveCommand(Program& p) {
  CloseAllWindows(p.windows);
  const uint8_t key = LeavePrompt(p);
  if (key == ch::Esc) {
    ClearAndRedraw(p);
    return;
  }
  // Only a plan that was saved is left behind; Esc on the save screen or a failed save
  // brings the drawing back, so that the plan is not lost.
  if (key == ch::Enter && !SaveAs(p)) {
    ClearAndRedraw(p);
    return;
  }
  ExitScreen(p);
  Halt(0);
}

bool EditCommand(Program& p) {
  EditPrompt(p);
  const uint8_t key = WaitForAnswer(p, EditPromptKeys(), kCloseAsEsc);
  if (key == ch::Esc) {
    ClearAndRedraw(p);
    return false;
  }
  if (key == ch::Enter) {
    const bool saved = p.current_plan_name.empty() ? SaveAs(p) : SavePlan(p);
    if (!saved) {
      ClearAndRedraw(p);
      return false;
    }
  }
  return true;
}

}  // namespace rw
