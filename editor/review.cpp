// The plan review: the plan replayed element by element, stepped forward and back,
// with the element shown last taken out on request. The picture is always elements 1 to
// n drawn in order, so area deletions and erase lines act as in a full redraw.
#include "editor/review.h"

#include <algorithm>

#include "drawing/status_panes.h"
#include "platform/console/keys.h"
#include "session/plan_view.h"
#include "textui/dialogs.h"

namespace rw {

namespace {

constexpr std::string_view kOperationLabel = " Operation # ";

struct Review {
  int n = 1;      // the operation number: the last element shown
  int count = 0;  // elements in the plan
};

void DrawElements(Program& p, int first, int last) {
  for (int i = first; i <= last; ++i) DrawElement(p.gfx, p.plan, i);
}

void ClearAndDrawUpTo(Program& p, int n) {
  ClearViewPort(p.gfx);
  DrawElements(p, 1, n);
}

// Takes element n out: every record after it, the end marker included, moves one place
// down, whole. The review's deletions are not undone, and what undo took before no longer
// fits the plan, so the history goes.
void TakeOutElement(PlanStore& plan, int n) {
  DeleteElement(plan, n);
  ForgetHistory(plan);
}

// Reads a key typed while the picture was being drawn, so that none of it is taken as an
// answer to the next prompt.
void DiscardTypedAhead(TextConsole& con) {
  if (KeyPressed(con)) ReadKeyAs(con, kReviewKeys);
}

}  // namespace

void PlanReview(Program& p) {
  GraphicsDevice& g = p.gfx;
  RedrawPlan(p);
  ClearViewPort(g);
  Review r;
  r.count = p.plan.end_marker_index - 1;
  r.n = std::max(r.count, 1);
  DrawElements(p, 1, r.n);
  ShowLabelledNumber(g, kOperationLabel, r.n);

  // A special key comes as its scan code: Home is G, PgUp I, End O, PgDn Q, Del S.
  const KeySet allowed =
      Keys({ch::Esc, '+', '-', scan::Home, scan::PgUp, scan::End, scan::PgDn, scan::Del});
  for (;;) {
    DiscardTypedAhead(p.con);
    uint8_t key = 0;
    KeyPrompt(p.con, key, allowed, kReviewKeys);
    if (key == ch::Esc) break;
    switch (key) {
      case '+':
        if (r.n < r.count) {
          ++r.n;
          DrawElements(p, r.n, r.n);
        }
        break;
      case '-':
        if (r.n > 1) ClearAndDrawUpTo(p, --r.n);
        break;
      case scan::Home:
        r.n = 1;
        ClearAndDrawUpTo(p, 1);
        break;
      case scan::End:
        r.n = std::max(r.count, 1);
        DrawElements(p, 1, r.n);
        break;
      case scan::PgUp:
        r.n = std::max(r.n - 10, 1);
        ClearAndDrawUpTo(p, r.n);
        break;
      case scan::PgDn:
        r.n = std::max(std::min(r.n + 10, r.count), 1);
        DrawElements(p, 1, r.n);
        break;
      case scan::Del:
        if (r.n <= r.count) {
          TakeOutElement(p.plan, r.n);
          --r.count;
          if (r.n > 1) --r.n;
          ClearAndDrawUpTo(p, r.n);
        }
        break;
      default:
        break;
    }
    ShowLabelledNumber(g, kOperationLabel, r.n);
  }

  ClearPane(g, kReadoutPane);
  ClearAndRedraw(p);
}

}  // namespace rw
