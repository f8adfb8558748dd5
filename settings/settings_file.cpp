// The settings file (see settings_file.h): the printer block, then the scale block, each
// with its tag, as the image holds them.
#include "settings/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "settings/settings_store.h"

// The stored blocks, defined with their tags in settings_store.cpp.
extern "C" uint8_t roomwise_stored_printer_block[];
extern "C" uint8_t roomwise_stored_scale_block[];

namespace rw {

namespace {

struct Block {
  uint8_t* start;
  size_t size;  // tag included
};

// Each block runs from its tag to the end of its last stored value.
Block PrinterBlock() {
  const std::span<const uint8_t> value = StoredBytes(StoredValue::kPrinterBlock);
  return {roomwise_stored_printer_block,
          static_cast<size_t>(value.data() - roomwise_stored_printer_block) + kPrinterBlockSize};
}
Block ScaleBlock() {
  const std::span<const uint8_t> value = StoredBytes(StoredValue::kHorizontalPrintScale);
  return {roomwise_stored_scale_block,
          static_cast<size_t>(value.data() - roomwise_stored_scale_block) + kScaleBlockSize};
}

// The tag is what lies before the block's first value.
size_t TagSize(const Block& b, StoredValue first) {
  return static_cast<size_t>(StoredBytes(first).data() - b.start);
}

bool WriteFresh(const std::string& path, const Block& printer, const Block& scale) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(printer.start, 1, printer.size, f) == printer.size &&
                       std::fwrite(scale.start, 1, scale.size, f) == scale.size;
  return std::fclose(f) == 0 && written;
}

}  // namespace

long SettingsFileOffset(const void* address, size_t n) {
  const auto* a = static_cast<const uint8_t*>(address);
  const Block printer = PrinterBlock(), scale = ScaleBlock();
  if (a >= printer.start && a < printer.start + printer.size) {
    const size_t into = static_cast<size_t>(a - printer.start);
    return n <= printer.size - into ? static_cast<long>(into) : -1;
  }
  if (a >= scale.start && a < scale.start + scale.size) {
    const size_t into = static_cast<size_t>(a - scale.start);
    return n <= scale.size - into ? static_cast<long>(printer.size + into) : -1;
  }
  return -1;
}

bool LoadSettingsFile(const std::string& path) {
  const Block printer = PrinterBlock(), scale = ScaleBlock();
  std::vector<uint8_t> bytes(printer.size + scale.size + 1);
  size_t got = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  const uint8_t* file_scale = bytes.data() + printer.size;
  const size_t printer_tag = TagSize(printer, StoredValue::kPrinterBlock);
  const size_t scale_tag = TagSize(scale, StoredValue::kHorizontalPrintScale);
  const bool usable = got == printer.size + scale.size &&
                      std::equal(printer.start, printer.start + printer_tag, bytes.data()) &&
                      std::equal(scale.start, scale.start + scale_tag, file_scale);
  if (!usable) return WriteFresh(path, printer, scale);
  std::copy_n(bytes.data(), printer.size, printer.start);
  std::copy_n(file_scale, scale.size, scale.start);
  return true;
}

}  // namespace rw
