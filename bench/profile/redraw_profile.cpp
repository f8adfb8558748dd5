// Runs the full redraw of one benchmark plan a number of times and nothing else, for an
// instruction profile that shows only the redraw:
//   valgrind --tool=callgrind build/default/roomwise_redraw_profile heavy 10
// Plans: heavy, thick, texts, hostile.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "session/plan_view.h"
#include "tests/support/benchmark_plans.h"
#include "tests/support/drawing_screen.h"

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "heavy";
  const int times = argc > 2 ? std::atoi(argv[2]) : 10;
  rw::DrawingScreen s;
  if (name == "heavy") {
    s.p.plan = rw::test::HeavyPlan();
  } else if (name == "thick") {
    s.p.plan = rw::test::ThickLinesPlan();
  } else if (name == "texts") {
    s.p.plan = rw::test::LongTextsPlan();
  } else if (name == "hostile") {
    s.p.plan = rw::test::HostileFramingsPlan();
  } else {
    std::fprintf(stderr, "usage: %s heavy|thick|texts|hostile [times]\n", argv[0]);
    return 2;
  }
  for (int i = 0; i < times; ++i) rw::ClearAndRedraw(s.p);
  return 0;
}
