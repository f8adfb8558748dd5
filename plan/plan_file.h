// The .PLN file: the plan store's records written one after the other, read back and
// found by name. Only bytes, records and the disk services' result codes: no screen, no
// message. The screens that ask for names and tell of trouble sit on top of this.
#pragma once

#include <string>
#include <string_view>

#include "plan/plan_store.h"
#include "platform/disk/dos.h"

namespace rw {

inline constexpr std::string_view kPlanEnding = ".PLN";

enum class PlanReadStatus {
  Ok,           // the store copy holds the plan
  CannotOpen,   // the file could not be opened for reading
  NotAPlan,     // the file failed the header test or is longer than any plan
  ReadTrouble,  // the disk reported trouble while reading
};

// Reads the named file into `store`, a copy of the plan store that the caller takes only
// on Ok, and decodes it as DecodePlan does: every whole record is read, a file with less
// than a record left over at its end gets the header test on its first bytes, and on Ok
// the header is its kind alone, the scale code one of 1 to 39, and every text length at
// most 71. Each of DecodePlan's refusals is NotAPlan; a read the disk fails, ReadTrouble.
PlanReadStatus ReadPlanFile(Dos& d, std::string_view name, PlanStore& store);
// Writes records 0 to the end marker into a new file beside the file `name` means (see
// FindPlanFile; through a symbolic link, beside the file it leads to) with that file's
// permissions, and renames it over it, so a failed write leaves the old file as it was.
// Whenever the program stops, the file holds the old plan whole or the new one whole.
// False, with the old file untouched, for a read-only file and where no new file can be
// made (a directory that takes none, no room left for one): the old file is never
// written over. Leftovers of earlier saves cut off in that directory are removed first.
// With 700 elements the end marker follows slot 700.
bool WritePlanFile(Dos& d, std::string_view name, PlanStore& store);
// Which file a save's name means: the one FindPlanFile finds (a name the user typed or
// picked, or made from the plan's name), or the name exactly (the file a plan came
// from, which is never its twin in another case, even when it has gone).
enum class PlanFileMatch { Found, Exact };
// The same, giving the result code of the step that failed (kIoOk when saved;
// kIoDiskWriteError when the disk had no room for the records; kIoAccessDenied for a
// read-only file or a directory that takes no new file).
int WritePlanFileCode(Dos& d, std::string_view name, PlanStore& store,
                      PlanFileMatch match = PlanFileMatch::Found);
// The name of the regular file in the current directory that `name` addresses, as it is
// written on disk; empty when there is none. That is the file of exactly that name, else
// the one file with the same name before an ending in another case (house.pln for
// house.PLN), else the one file of that name in any case; two candidates are neither.
std::string FindPlanFile(Dos& d, std::string_view name);
// The same file with its attributes and size; an empty name when there is none.
FoundFile LocatePlanFile(Dos& d, std::string_view name);
// True when the name ends in the plan ending, in any case; only such names are read,
// written or erased.
bool HasPlanEnding(std::string_view name);
// The plan's name for a chosen file name: HOUSE.PLN gives HOUSE, house.pln house and
// X.PLN.PLN X.PLN; without the ending, the text before the first '.'; empty without a '.'.
std::string PlanNameFromFileName(std::string_view file_name);

}  // namespace rw
