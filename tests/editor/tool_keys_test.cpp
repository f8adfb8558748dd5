// The cursor keys each kind of tool accepts, walked over every code, and the Num Lock
// rule: forced on for the shape tools, left alone by the dimension tool.
#include "editor/tool_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/drawing_screen.h"

namespace rw {
namespace {

TEST(ToolKeys, EachToolsCursorKeys) {
  // Upper-cased codes; the capital letters are the scan codes of the arrow and page keys.
  const std::string shapes = "123456789+- GHIKMOPQ";
  const std::string dimension = "2468+-HKMP";
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<char>(code);
    EXPECT_EQ(IsToolCursorKey(ToolCursorKeys::Shapes, static_cast<uint8_t>(code)),
              shapes.find(c) != std::string::npos)
        << "shapes, code=" << code;
    EXPECT_EQ(IsToolCursorKey(ToolCursorKeys::Dimension, static_cast<uint8_t>(code)),
              dimension.find(c) != std::string::npos)
        << "dimension, code=" << code;
  }
}

TEST(ToolKeys, NumLockForcedOnOnlyWhereAsked) {
  struct Case {
    const char* name;
    bool force;
    uint8_t want;
  };
  for (const Case& c : {Case{"forced: the pad gives its digit", true, '6'},
                        Case{"left alone: the pad gives its arrow", false, scan::Right}}) {
    // The first read sees Num Lock go off; the second key is a pad key.
    DrawingScreen s({key::NumLock, "x", key::Pad6});
    const ToolKeys keys{ToolCursorKeys::Shapes, c.force};
    EXPECT_EQ(ReadToolKey(s.p, keys), 'x') << c.name;
    EXPECT_EQ(ReadToolKey(s.p, keys), c.want) << c.name;
  }
}

}  // namespace
}  // namespace rw
