// What `roomwise info` tells about a plan file: its size and records, the header test,
// the scale code and plan size, the elements by kind, the figures by name and the
// extents, as text for a person and as JSON for scripts. The plan is read as the program
// loads one, with the console-free reader; nothing here writes to the file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan_store.h"
#include "platform/disk/dos.h"

namespace rw {

enum class PlanFileStatus {
  Readable,
  Missing,
  Directory,
  NotRegular,
  CannotOpen,
  NotAPlan,  // not whole records and fails the header test
  TooLong,   // more records than the plan store holds
  ReadTrouble,
};

// The element kinds as info counts them; every kind from 50 up is a figure, as the
// drawing takes it, and "other" is a kind no operation makes (a header kind, say).
enum class CountedKind {
  Line,
  EraseLine,
  Text,
  Rectangle,
  Circle,
  Oval,
  AreaDeletion,
  Framing,
  Dimension,
  Figure,
  Other,
};
inline constexpr int kCountedKinds = 11;

struct FigureCount {
  int index = 0;     // catalogue index; above 20 for a figure kind with no catalogue entry
  std::string name;  // the picker's name, or "figure N" past the catalogue
  int count = 0;
  friend bool operator==(const FigureCount&, const FigureCount&) = default;
};

// The smallest rectangle, in drawing-area pixels, that holds every element: line and
// rectangle ends, text from its left to its right end, oval and circle bounds, and the
// figures as they are drawn.
struct PlanExtents {
  bool any = false;
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  friend bool operator==(const PlanExtents&, const PlanExtents&) = default;
};

struct PlanInfo {
  std::string file;  // as given
  long size_bytes = 0;
  bool whole_records = false;
  long records = 0;  // whole 83-byte records in the file
  int header_byte = 0;
  bool header_test = false;
  int scale_code = 1;  // as the program takes it (a header out of range counts as 1)
  int width_feet = 0, height_feet = 0;
  int elements = 0;
  std::array<int, kCountedKinds> by_kind{};
  std::vector<FigureCount> figures;  // catalogue order, only those present
  PlanExtents extents;
};

// Reads the named file as the program loads a plan; on Readable `info` is filled.
PlanFileStatus ReadPlanInfo(Dos& d, const std::string& path, PlanInfo& info);
// The same, keeping the plan read in `store` (whatever it holds otherwise).
PlanFileStatus ReadPlanWithInfo(Dos& d, const std::string& path, PlanInfo& info, PlanStore& store);
// Why a file is not a readable plan, in a few words ("no such file").
std::string_view PlanFileProblem(PlanFileStatus status);
// The name of a counted kind as text and JSON show it ("area deletion").
std::string_view CountedKindName(CountedKind kind);

std::string PlanInfoText(const PlanInfo& info);
std::string PlanInfoJson(const PlanInfo& info);
// The JSON for a file that is not a readable plan.
std::string PlanProblemJson(std::string_view file, PlanFileStatus status);

}  // namespace rw
