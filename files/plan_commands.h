// The editor's plan commands: leave, load, abandon, edit, save and delete, and the
// prompts that the first four write in large letters over the drawing before the plan
// on the screen is saved, dropped or kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program.h"
#include "textui/dialogs.h"

namespace rw {

// One line of a prompt, centred on the screen's middle column.
struct PromptLine {
  int y;
  std::string text;
};

inline constexpr int kPromptColour = 12;
inline constexpr int kPromptTextSize = 3;

// The lines of each prompt; the edit prompt names the current plan.
std::vector<PromptLine> LeavePromptLines();
std::vector<PromptLine> LoadPromptLines();
std::vector<PromptLine> AbandonPromptLines();
std::vector<PromptLine> EditPromptLines(const std::string& plan_name);

// The keys each prompt waits for (Enter, Esc and the prompt's letter).
KeySet LeavePromptKeys();
KeySet LoadPromptKeys();
KeySet AbandonPromptKeys();
KeySet EditPromptKeys();

// Draws the leave prompt and waits for Enter, Esc or X; returns the key.
uint8_t LeavePrompt(Program& p);
// Draw their prompts only; the command waits for the key right after.
void LoadPrompt(Program& p);
void AbandonPrompt(Program& p);
void EditPrompt(Program& p);

// Ctrl-D: a plan file chosen on the file screen is deleted; the plan on the screen stays.
void DeleteCommand(Program& p);
// Alt-S: the plan saved under a name chosen on the file screen.
void SaveCommand(Program& p);
// Alt-A: a new plan, after saving this one or not.
void AbandonCommand(Program& p);
// Alt-L and F5: another plan from disk, after saving this one or not.
void LoadCommand(Program& p);
// Alt-X (and the window's close button): the end of the program, after saving or not.
void LeaveCommand(Program& p);
// Ctrl-F10's prompt: saves the plan or not; true when the plan review may start, false
// when the drawing is back on the screen (Esc, or a save that did not happen).
bool EditCommand(Program& p);

}  // namespace rw
