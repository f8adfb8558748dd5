// The settings file that stands in for the program file where there is none to write:
// a missing or damaged file is made from the defaults, a saved one is loaded as the
// program file's data would be, and the stored values lie in it where the write-back
// finds them.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "settings/six_byte_real.h"
#include "tests/support/temp_dir.h"

namespace rw {
namespace {

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison in the caller.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Opening for output cuts an existing file to nothing first, so a shorter content leaves no old
// tail. The stream is a temporary and closes at the end of the statement, which puts the bytes in
// the file before the next line loads it.
void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Each stored value, read from the file where SettingsFileOffset places it.
std::vector<uint8_t> ValueInFile(const std::vector<uint8_t>& file, StoredValue which) {
  const std::span<const uint8_t> in_image = StoredBytes(which);
  const long at = SettingsFileOffset(in_image.data(), in_image.size());
  // The sign is tested first because -1 turned into a size would wrap: added to a length of 3 it
  // gives 2 and would pass the bounds check. The empty result cannot equal a stored value that has
  // bytes.
  if (at < 0 || static_cast<size_t>(at) + in_image.size() > file.size()) return {};
  return {file.begin() + at, file.begin() + at + static_cast<long>(in_image.size())};
}

constexpr StoredValue kValues[] = {StoredValue::kPrinterBlock, StoredValue::kHorizontalPrintScale,
                                   StoredValue::kVerticalPrintScale,
                                   StoredValue::kDestinationBlock};

TEST(SettingsFile, AMissingOrDamagedFileIsMadeFromTheDefaultsWithEachValueInPlace) {
  test::TempDir dir;
  const std::string path = (dir.path() / "roomwise.set").string();
  // Taken before any load in this test, so the settings in the image serve as the yardstick for
  // what each damaged file must fall back to.
  const SettingsState before = LoadSettings();
  ASSERT_TRUE(LoadSettingsFile(path));
  const std::vector<uint8_t> fresh = FileBytes(path);
  for (StoredValue which : kValues) {
    const std::span<const uint8_t> in_image = StoredBytes(which);
    EXPECT_EQ(ValueInFile(fresh, which), std::vector<uint8_t>(in_image.begin(), in_image.end()))
        << "value " << static_cast<int>(which);
  }
  EXPECT_EQ(SettingsFileOffset(StoredBytes(StoredValue::kPrinterBlock).data(), 64), -1)
      << "a span running past its block";
  // The address of a local variable lies in none of the stored blocks, so it has no place in the
  // file.
  const int outside = 0;
  EXPECT_EQ(SettingsFileOffset(&outside, 1), -1);

  struct Damage {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> wrong_tag = fresh;
  // Flipping all eight bits guarantees a different byte whatever the tag holds.
  wrong_tag[0] ^= 0xFF;
  std::vector<uint8_t> longer = fresh;
  longer.push_back(0);
  const Damage damages[] = {{"a wrong tag", wrong_tag},
                            {"one byte short", {fresh.begin(), fresh.end() - 1}},
                            {"one byte long", longer}};
  // A damaged file is not an error to the caller: the load still succeeds, writes the file anew
  // byte for byte and leaves the default settings in force. The length has to match exactly, so
  // one extra byte counts as damage just as a missing one does.
  for (const Damage& d : damages) {
    PutBytes(path, d.bytes);
    ASSERT_TRUE(LoadSettingsFile(path)) << d.name;
    EXPECT_EQ(FileBytes(path), fresh) << d.name;
    const SettingsState after = LoadSettings();
    EXPECT_EQ(after.printer, before.printer) << d.name;
    EXPECT_EQ(after.horizontal_print_scale, before.horizontal_print_scale) << d.name;
  }
  // The directory does not exist, so the file can be neither read nor made, and the load reports
  // failure.
  EXPECT_FALSE(LoadSettingsFile((dir.path() / "no" / "such.set").string()));
}

TEST(SettingsFile, ASavedFileLoadsAsTheProgramFilesDataWould) {
  test::TempDir dir;
  const std::string path = (dir.path() / "roomwise.set").string();
  ASSERT_TRUE(LoadSettingsFile(path));
  const std::vector<uint8_t> defaults = FileBytes(path);

  std::vector<uint8_t> saved = defaults;
  // Patches one value into the file's bytes at the offset found from its place in the image. The
  // offset is asked for with the new value's own length, so a value too long for its block is
  // refused. A failed assertion leaves the lambda before anything is copied.
  const auto put = [&](StoredValue which, std::span<const uint8_t> value) {
    const long at = SettingsFileOffset(StoredBytes(which).data(), value.size());
    ASSERT_GE(at, 0);
    std::copy(value.begin(), value.end(), saved.begin() + at);
  };
  // The block's bytes are driver, port and resolution, in the order the expected PrinterSettings
  // lists them below.
  const uint8_t printer[kPrinterBlockSize] = {kDriverEp24Pin, kPortCom2, kResolution75};
  put(StoredValue::kPrinterBlock, printer);
  // 1.25 and 0.75 are sums of powers of two, so the six-byte form holds them exactly and they come
  // back without rounding.
  put(StoredValue::kHorizontalPrintScale, ToSixByteReal(1.25));
  put(StoredValue::kVerticalPrintScale, ToSixByteReal(0.75));
  PutBytes(path, saved);

  // The load puts the file's values into the image shared by the whole process, and LoadSettings
  // then reads them from there. That is why the test has to undo its changes at the end.
  ASSERT_TRUE(LoadSettingsFile(path));
  const SettingsState loaded = LoadSettings();
  EXPECT_EQ(loaded.printer, (PrinterSettings{kDriverEp24Pin, kPortCom2, kResolution75}));
  EXPECT_DOUBLE_EQ(loaded.horizontal_print_scale, 1.25);
  EXPECT_DOUBLE_EQ(loaded.vertical_print_scale, 0.75);
  EXPECT_EQ(FileBytes(path), saved) << "loading leaves the file as it was";

  // The image goes back to the defaults for the tests that follow.
  PutBytes(path, defaults);
  ASSERT_TRUE(LoadSettingsFile(path));
  EXPECT_EQ(LoadSettings().printer, PrinterSettings{});
}

}  // namespace
}  // namespace rw
