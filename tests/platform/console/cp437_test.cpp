// Code page 437 text made UTF-8 for the terminal.
#include "platform/console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

TEST(Cp437, CodesBecomeUtf8ForTheTerminal) {
  struct Case {
    const char* text;  // code page 437
    const char* utf8;
  };
  const Case cases[] = {
      {"Thank you", "Thank you"},
      {"\xF7\xF7", "\u2248\u2248"},            // the main menu's bottom row
      {"\xE8", "\u03A6"},                      // 232
      {"\xC9\xCD\xBB", "\u2554\u2550\u2557"},  // a double frame's top
      {"\x82t\x81", "\u00E9t\u00FC"},          // two-byte letters among ASCII
      {"\x01\x7F\xFF", "\u263A\u2302\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8FromCp437(c.text), c.utf8) << "expected " << c.utf8;
  }
  EXPECT_EQ(Utf8FromCp437(std::string("a\0b", 3)), "a b") << "code 0 is a blank";
}

}  // namespace
}  // namespace rw
