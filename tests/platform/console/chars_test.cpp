// Names and endings compared without regard to case: only a to z fold, so codes that
// differ from a letter by the case bit alone stay apart.
#include "platform/console/chars.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Chars, EndingsMatchInAnyCaseOnlyAtTheEnd) {
  struct Case {
    const char* name;
    const char* ending;
    bool has;
  };
  // clang-format off
  const Case cases[] = {
      {"HOUSE.PLN", ".PLN", true},
      {"house.pln", ".PLN", true},
      {"House.PlN", ".pln", true},
      {".PLN", ".PLN", true},          // the ending alone
      {"PLN", ".PLN", false},          // shorter than the ending
      {"", ".PLN", false},
      {"HOUSE", "", true},
      {"HOUSE.PLN.BAK", ".PLN", false},
      {"HOUSE.PLNX", ".PLN", false},
      {"A[B", "{B", false},            // '[' and '{' differ by the case bit only
      {"PLAN.\x82", ".\x90", false},   // accented letters do not fold
      {"PLAN.\x82", ".\x82", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(HasEndingAnyCase(c.name, c.ending), c.has)
        << '"' << c.name << "\" ending \"" << c.ending << '"';
  }
}

}  // namespace
}  // namespace rw
