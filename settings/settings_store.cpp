// The stored blocks and their write-back. Each block sits behind an 8-byte tag in the
// program's initialised data: the tag makes the blocks easy to find in the file, and a
// save writes only where the file shows the tag in front of the block, so a wrong
// mapping or another program's file is never changed.
#include "settings/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "settings/printer_models.h"
#include "settings/program_image.h"
#include "settings/six_byte_real.h"

namespace {

constexpr size_t kTagSize = 8;

}  // namespace

// Initialised data of the program file, never changed while the program runs: what the
// file held at start. Not const, so that they are data of the file (not constants the
// compiler may fold), and kept even though only their addresses are read here.
extern "C" {
[[gnu::used]] uint8_t roomwise_stored_printer_block[kTagSize + rw::kPrinterBlockSize] = {
    'R',
    'W',
    'P',
    'R',
    'I',
    'N',
    'T',
    'R',
    rw::PrinterSettings{}.driver,
    rw::PrinterSettings{}.port,
    rw::PrinterSettings{}.resolution};
[[gnu::used]] uint8_t roomwise_stored_scale_block[kTagSize + rw::kScaleBlockSize] = {
    'R', 'W', 'S', 'C', 'A', 'L', 'E', 'S', 0x81, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0};
// No destination: the print system's default.
[[gnu::used]] uint8_t roomwise_stored_destination_block[kTagSize + rw::kDestinationBlockSize] = {
    'R', 'W', 'P', 'R', 'D', 'E', 'S', 'T'};
}

namespace rw {

namespace {

// A stored value: its block (tag first) and where in the block it lies.
struct Place {
  const uint8_t* block = nullptr;
  size_t block_size = 0;  // tag included
  size_t at = 0;          // from the block's start, tag included
  size_t width = 0;
};

Place PlaceOf(StoredValue which) {
  switch (which) {
    case StoredValue::kPrinterBlock:
      return {roomwise_stored_printer_block, sizeof roomwise_stored_printer_block, kTagSize,
              kPrinterBlockSize};
    case StoredValue::kHorizontalPrintScale:
      return {roomwise_stored_scale_block, sizeof roomwise_stored_scale_block, kTagSize,
              kPrintScaleSize};
    case StoredValue::kVerticalPrintScale:
      return {roomwise_stored_scale_block, sizeof roomwise_stored_scale_block,
              kTagSize + kPrintScaleSize, kPrintScaleSize};
    case StoredValue::kDestinationBlock:
      return {roomwise_stored_destination_block, sizeof roomwise_stored_destination_block, kTagSize,
              kDestinationBlockSize};
  }
  return {};
}

SixByteReal SixBytesAt(std::span<const uint8_t> bytes) {
  SixByteReal r{};
  std::copy_n(bytes.begin(), r.size(), r.begin());
  return r;
}

// Closes the descriptor on every way out.
struct Fd {
  int fd = -1;
  ~Fd() { Reset(); }
  void Reset(int to = -1) {
    if (fd >= 0) close(fd);
    fd = to;
  }
};

// The DOS code for a program file that cannot be opened.
int OpenError(int err) {
  switch (err) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    default:
      return kIoAccessDenied;
  }
}

// How long a save waits for the save of another copy of the program to end.
constexpr int kLockWaitMs = 10000;
constexpr int kLockPollMs = 10;

// Opens the program file for reading, locked for this save: two copies of the program
// saving at once take turns from reading the file to renaming the new one over it, so
// neither loses what the other wrote. A save that ended while this one waited has put a
// new file at the path, and the lock is then taken on that one. A save still waiting
// after kLockWaitMs is refused.
int OpenLocked(const std::string& path, Fd& file) {
  for (int waited_ms = 0;;) {
    file.Reset(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return OpenError(errno);
    if (flock(file.fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat locked {};
      struct stat now {};
      if (fstat(file.fd, &locked) != 0) return kIoDiskReadError;
      if (stat(path.c_str(), &now) == 0 && now.st_dev == locked.st_dev &&
          now.st_ino == locked.st_ino) {
        return kIoOk;
      }
      continue;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited_ms >= kLockWaitMs) {
      return kIoAccessDenied;
    }
    usleep(kLockPollMs * 1000);
    waited_ms += kLockPollMs;
  }
}

bool ReadAt(int fd, uint8_t* out, size_t n, off_t at) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(fd, out + got, n - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// New bytes for the file from an offset.
struct Patch {
  off_t at = 0;
  std::span<const uint8_t> bytes;
};

// Copies the whole of `from` into the open file, with each patch's bytes in place.
int CopyPatched(Dos& d, int from, off_t size, RecordFile& to, std::span<const Patch> patches) {
  std::vector<uint8_t> chunk(1 << 16);
  for (off_t pos = 0; pos < size;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(size - pos, chunk.size()));
    if (!ReadAt(from, chunk.data(), n, pos)) return kIoDiskReadError;
    for (const Patch& patch : patches) {
      for (size_t i = 0; i < patch.bytes.size(); ++i) {
        const off_t target = patch.at + static_cast<off_t>(i);
        if (target >= pos && target < pos + static_cast<off_t>(n)) {
          chunk[target - pos] = patch.bytes[i];
        }
      }
    }
    BlockWrite(d, to, chunk.data(), static_cast<int>(n));
    if (const int result = IOResult(d)) return result;
    pos += static_cast<off_t>(n);
  }
  return kIoOk;
}

// Writes the copy beside the program file and renames it over the original; on any
// failure the copy goes and the original stays as it was.
int ReplaceWithPatchedCopy(Dos& d, const std::string& path, int original, const struct stat& st,
                           std::span<const Patch> patches) {
  const std::string temp = MakeTempFile(d, path);
  if (temp.empty()) return IOResult(d);
  RecordFile copy;
  Assign(copy, temp);
  Rewrite(d, copy, 1);
  int result = IOResult(d);
  if (result == kIoOk) result = CopyPatched(d, original, st.st_size, copy, patches);
  if (result == kIoOk) {
    Commit(d, copy);
    result = IOResult(d);
  }
  if (copy.fd >= 0) {
    Close(d, copy);
    if (result == kIoOk) result = IOResult(d);
  }
  if (result == kIoOk && chmod(temp.c_str(), st.st_mode & 07777) != 0) result = kIoAccessDenied;
  if (result == kIoOk) {
    RenameOver(d, temp, path);
    result = IOResult(d);
  }
  if (result != kIoOk) Erase(d, temp);
  IOResult(d);
  return result;
}

void ReportFailure(TextConsole& con) { WriteLn(con, "Error writing to executable file"); }

struct NewValue {
  StoredValue which;
  std::span<const uint8_t> bytes;
};

// Writes the values into the program file in one copy, each where the file shows its
// block's tag; the first failure leaves the file as it was.
int WriteValues(Dos& d, std::string_view program_path, std::span<const NewValue> values) {
  if (program_path.empty()) return kIoFileNotFound;
  struct Block {
    Place place;
    long at;
  };
  std::vector<Block> blocks;
  for (const NewValue& v : values) {
    const Place place = PlaceOf(v.which);
    if (v.bytes.size() != place.width) return kIoDiskWriteError;
    const long block_at = ProgramFileOffset(place.block, place.block_size);
    if (block_at < 0) return kIoDiskReadError;
    blocks.push_back({place, block_at});
  }

  const std::string path(program_path);
  // The lock holds until `original` closes, after the new file is in place.
  Fd original;
  if (const int opened = OpenLocked(path, original)) return opened;
  struct stat st {};
  if (fstat(original.fd, &st) != 0) return kIoDiskReadError;
  // A program file marked read-only is left alone, whoever runs the program. The save
  // renames a copy over the file, which the folder alone permits: so a file this user
  // may not write (another's, in a folder the user may write) is refused too, rather
  // than replaced by a copy that the user then owns.
  if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 ||
      faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    return kIoAccessDenied;
  }
  std::vector<Patch> patches;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (st.st_size < b.at + static_cast<off_t>(b.place.block_size)) return kIoDiskReadError;
    uint8_t tag[kTagSize];
    if (!ReadAt(original.fd, tag, kTagSize, b.at) ||
        !std::equal(tag, tag + kTagSize, b.place.block)) {
      return kIoDiskReadError;
    }
    patches.push_back({b.at + static_cast<off_t>(b.place.at), values[i].bytes});
  }
  // A save cut off (the program killed half-way) leaves its whole copy of the program
  // beside it; the next save takes such copies away once their writers have gone.
  RemoveStaleTempFiles(d, path);
  IOResult(d);
  return ReplaceWithPatchedCopy(d, path, original.fd, st, patches);
}

}  // namespace

PrinterSettings ValidPrinterSettings(PrinterSettings s) {
  const PrinterSettings defaults;
  if (FindPrinterModel(s.driver) == nullptr) s.driver = defaults.driver;
  if (s.port < kPortLpt1 || s.port > kPortCom2) s.port = defaults.port;
  if (s.resolution < 1 || s.resolution > ResolutionSettings()) s.resolution = defaults.resolution;
  return s;
}

double ValidPrintScale(double scale) { return std::isfinite(scale) && scale > 0.0 ? scale : 1.0; }

std::span<const uint8_t> StoredBytes(StoredValue which) {
  const Place place = PlaceOf(which);
  return {place.block + place.at, place.width};
}

SettingsState SettingsFromBlocks(std::span<const uint8_t, kPrinterBlockSize> printer,
                                 std::span<const uint8_t, kScaleBlockSize> scales,
                                 std::span<const uint8_t> destination) {
  SettingsState s;
  s.printer = ValidPrinterSettings({printer[0], printer[1], printer[2]});
  s.horizontal_print_scale = ValidPrintScale(FromSixByteReal(SixBytesAt(scales.first(6))));
  s.vertical_print_scale = ValidPrintScale(FromSixByteReal(SixBytesAt(scales.last(6))));
  if (destination.size() == kDestinationBlockSize && destination[0] <= kDestinationNameMax) {
    const std::string name(destination.begin() + 1, destination.begin() + 1 + destination[0]);
    if (UsableDestinationName(name)) s.print_destination = name;
  }
  return s;
}

std::array<uint8_t, kDestinationBlockSize> DestinationBlock(std::string_view name) {
  std::array<uint8_t, kDestinationBlockSize> block{};
  if (!UsableDestinationName(name)) return block;
  block[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), block.begin() + 1);
  return block;
}

SettingsState LoadSettings() {
  return SettingsFromBlocks(std::span<const uint8_t, kPrinterBlockSize>(
                                roomwise_stored_printer_block + kTagSize, kPrinterBlockSize),
                            std::span<const uint8_t, kScaleBlockSize>(
                                roomwise_stored_scale_block + kTagSize, kScaleBlockSize),
                            StoredBytes(StoredValue::kDestinationBlock));
}

int WriteSetting(Dos& d, std::string_view program_path, StoredValue which,
                 std::span<const uint8_t> bytes) {
  const NewValue value{which, bytes};
  return WriteValues(d, program_path, {&value, 1});
}

bool WritePrinterSettings(const SettingsState& s, Dos& d, TextConsole& con) {
  const uint8_t block[kPrinterBlockSize] = {s.printer.driver, s.printer.port, s.printer.resolution};
  const std::array<uint8_t, kDestinationBlockSize> destination =
      DestinationBlock(s.print_destination);
  const NewValue values[] = {{StoredValue::kPrinterBlock, block},
                             {StoredValue::kDestinationBlock, destination}};
  if (WriteValues(d, s.program_path, values) == kIoOk) return true;
  ReportFailure(con);
  return false;
}

bool WritePrintScales(const SettingsState& s, Dos& d, TextConsole& con) {
  bool all_written = true;
  // The vertical scale is written also when the horizontal one failed.
  for (const auto& [which, scale] :
       {std::pair{StoredValue::kHorizontalPrintScale, s.horizontal_print_scale},
        std::pair{StoredValue::kVerticalPrintScale, s.vertical_print_scale}}) {
    if (WriteSetting(d, s.program_path, which, ToSixByteReal(scale)) != kIoOk) {
      ReportFailure(con);
      all_written = false;
    }
  }
  return all_written;
}

}  // namespace rw
