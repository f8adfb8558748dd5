// The settings file (see settings_file.h): the printer block, the scale block and the
// destination block, each with its tag, as the image holds them.
#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "settings/settings_store.h"

// The stored blocks, defined with their tags in settings_store.cpp.
extern "C" uint8_t roomwise_stored_printer_block[];
extern "C" uint8_t roomwise_stored_scale_block[];
extern "C" uint8_t roomwise_stored_destination_block[];

namespace rw {

namespace {

struct Block {
  uint8_t* start;
  size_t size;      // tag included
  size_t tag_size;  // what lies before the block's first value
};

// Each block runs from its tag to the end of its last stored value.
Block BlockOf(uint8_t* start, StoredValue first, size_t values_size) {
  const size_t tag = static_cast<size_t>(StoredBytes(first).data() - start);
  return {start, tag + values_size, tag};
}

// The blocks in the order the file holds them.
std::array<Block, 3> Blocks() {
  return {BlockOf(roomwise_stored_printer_block, StoredValue::kPrinterBlock, kPrinterBlockSize),
          BlockOf(roomwise_stored_scale_block, StoredValue::kHorizontalPrintScale,
                  kScaleBlockSize),
          BlockOf(roomwise_stored_destination_block, StoredValue::kDestinationBlock,
                  kDestinationBlockSize)};
}

size_t FileSize(const std::array<Block, 3>& blocks) {
  size_t n = 0;
  for (const Block& b : blocks) n += b.size;
  return n;
}

bool WriteFresh(const std::string& path, const std::array<Block, 3>& blocks) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool written = true;
  for (const Block& b : blocks) written = written && std::fwrite(b.start, 1, b.size, f) == b.size;
  return std::fclose(f) == 0 && written;
}

}  // namespace

long SettingsFileOffset(const void* address, size_t n) {
  const auto* a = static_cast<const uint8_t*>(address);
  size_t before = 0;
  for (const Block& b : Blocks()) {
    if (a >= b.start && a < b.start + b.size) {
      const size_t into = static_cast<size_t>(a - b.start);
      return n <= b.size - into ? static_cast<long>(before + into) : -1;
    }
    before += b.size;
  }
  return -1;
}

bool LoadSettingsFile(const std::string& path) {
  const std::array<Block, 3> blocks = Blocks();
  std::vector<uint8_t> bytes(FileSize(blocks) + 1);
  size_t got = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  bool usable = got == FileSize(blocks);
  size_t at = 0;
  for (const Block& b : blocks) {
    usable = usable && std::equal(b.start, b.start + b.tag_size, bytes.data() + at);
    at += b.size;
  }
  if (!usable) return WriteFresh(path, blocks);
  at = 0;
  for (const Block& b : blocks) {
    std::copy_n(bytes.data() + at, b.size, b.start);
    at += b.size;
  }
  return true;
}

}  // namespace rw
