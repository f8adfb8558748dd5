// The page's plans on their way in and out of the browser's storage: the name an uploaded
// file is kept under and the file written there, and which file is the current plan's,
// for the page to hand to the user's disk. An upload's bytes are not looked at: loading
// it goes through the program's own reader, which refuses whatever is not a plan.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"
#include "plan/plan_store.h"
#include "platform/disk/dos.h"

namespace rw {

// No plan file is longer: the header, every element and the end marker.
inline constexpr size_t kMaxUploadBytes = size_t{kStoreSlots} * kRecordBytes;

// The name an uploaded file is kept under in the current directory: its own in capitals,
// when it is a plain plan file's name (1 to 8 letters, digits, '-' or '_', then ".PLN" in
// any case); empty for anything else, a path or ".." among them.
std::string UploadedPlanName(std::string_view name);

// Keeps an uploaded file in the current directory under its UploadedPlanName, replacing
// the plan of that name only once the new one is whole. Why not, in a few words, when
// the name or the size is refused or the file cannot be written.
std::optional<std::string> KeepUploadedPlan(Dos& d, std::string_view name, std::string_view bytes);

// The file in the current directory that holds the current plan as it was last saved or
// loaded; empty when the plan has no name or its file is gone.
std::string CurrentPlanFile(Program& p);

}  // namespace rw
