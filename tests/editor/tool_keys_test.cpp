// The cursor keys each kind of tool accepts, walked over every key.
#include "editor/tool_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

TEST(ToolKeys, EachToolsCursorKeys) {
  struct Case {
    ToolCursorKeys set;
    const char* name;
    std::string chars;  // the capitals share the scan codes of the arrow and page keys
    std::string scan_codes;
  };
  const Case cases[] = {
      {ToolCursorKeys::Shapes, "shapes", "123456789+- GHIKMOPQ", "GHIKMOPQ"},
      {ToolCursorKeys::SquareFootage, "square footage", "123456789+- HKMP", "HKMP"},
      {ToolCursorKeys::Dimension, "dimension", "2468+-HKMP", "HKMP"},
  };
  for (const Case& c : cases) {
    for (int code = 0; code < 256; ++code) {
      const auto u = static_cast<uint8_t>(code);
      const auto ch = static_cast<char>(code);
      EXPECT_EQ(IsToolCursorKey(c.set, CharKey(u)), c.chars.find(ch) != std::string::npos)
          << c.name << ", character " << code;
      EXPECT_EQ(IsToolCursorKey(c.set, ScanKey(u)), c.scan_codes.find(ch) != std::string::npos)
          << c.name << ", scan code " << code;
    }
  }
}

}  // namespace
}  // namespace rw
