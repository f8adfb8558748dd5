// Text of the drawing library: metrics (TextWidth is the advance, TextHeight the
// capitals), justification by them, the sizes the drawing screen relies on, the small
// font's legibility at size 4, user sizes, and unknown settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/font_data.h"
#include "platform/graphics/graphics_device.h"
#include "tests/support/picture.h"
#include "tests/support/screen.h"

namespace rw {
namespace {

using test::Box;
using test::Screen;

// A font at one size, with the name that failure messages print for it.
struct Style {
  const char* name;
  int font, size;
};
// Covers the bitmap font and both stroked fonts at small, middling and largest sizes. Tests
// looping over these must allow for size 10, at which one default glyph is 80 pixels wide.
const Style kStyles[] = {{"default 1", kDefaultFont, 1},   {"default 2", kDefaultFont, 2},
                         {"default 10", kDefaultFont, 10}, {"triplex 1", kTriplexFont, 1},
                         {"triplex 3", kTriplexFont, 3},   {"triplex 10", kTriplexFont, 10},
                         {"small 1", kSmallFont, 1},       {"small 4", kSmallFont, 4},
                         {"small 7", kSmallFont, 7}};

// Measures the advance as the movement of the current position from x = 10, and compares it with
// TextWidth. The 255 W's run far past the right edge (2040 pixels even in the default font at size
// 1), so the advance must not stop at the screen. The text with codes DB and 01 holds the same
// rule to characters outside printable ASCII.
TEST(GraphicsText, TextWidthIsTheAdvanceOfOutText) {
  const std::string texts[] = {"",
                               "M",
                               "Horiz",
                               " Horiz  1 ft  6 in  Vert  1 ft  0 in      ",
                               "\xDB\xDB\x01",
                               "~`{}|",
                               std::string(255, 'W')};
  for (const Style& style : kStyles) {
    for (const std::string& text : texts) {
      Screen s;
      SetTextStyle(s.g, style.font, kHorizDir, style.size);
      MoveTo(s.g, 10, 100);
      OutText(s.g, text);
      EXPECT_EQ(GetX(s.g) - 10, TextWidth(s.g, text)) << style.name << " '" << text << "'";
      EXPECT_EQ(GetY(s.g), 100) << style.name;
      // Compares two truths: the width is positive exactly when the text has characters, so an
      // empty text must measure zero.
      EXPECT_EQ(TextWidth(s.g, text) > 0, !text.empty()) << style.name << " '" << text << "'";
    }
  }
  // A user size has separate factors across and down, here 37/10 and 5/3. The pen starts at x = 0,
  // so its final x is itself the advance.
  Screen user;
  SetTextStyle(user.g, kSmallFont, kHorizDir, kUserCharSize);
  SetUserCharSize(user.g, 37, 10, 5, 3);
  MoveTo(user.g, 0, 50);
  OutText(user.g, "Scale = 1 / 8 \" per foot");
  EXPECT_EQ(GetX(user.g), TextWidth(user.g, "Scale = 1 / 8 \" per foot"));
}

// The default font must be exactly 8 pixels a size step in both directions, so three letters at
// size 2 take 48 columns. The stroked fonts need only grow strictly with each step, and descenders
// must not add to their height.
TEST(GraphicsText, TextHeightIsTheHeightOfCapitals) {
  Screen s;
  for (int size = 1; size <= 10; ++size) {
    SetTextStyle(s.g, kDefaultFont, kHorizDir, size);
    EXPECT_EQ(TextHeight(s.g, "M"), 8 * size) << "default size " << size;
    EXPECT_EQ(TextWidth(s.g, "MMM"), 24 * size) << "default size " << size;
  }
  for (const int font : {kTriplexFont, kSmallFont}) {
    // Starting from zero makes the first comparison require a positive height at size 1.
    int previous = 0;
    for (int size = 1; size <= 10; ++size) {
      SetTextStyle(s.g, font, kHorizDir, size);
      EXPECT_GT(TextHeight(s.g, "M"), previous) << "font " << font << " size " << size;
      EXPECT_EQ(TextHeight(s.g, "gjpqy"), TextHeight(s.g, "M")) << "font " << font;
      previous = TextHeight(s.g, "M");
    }
  }
  // These two heights are fixed values because layouts depend on them: lines of triplex prompts
  // set 20 rows apart, and small text in panes eight rows high.
  SetTextStyle(s.g, kTriplexFont, kHorizDir, 3);
  EXPECT_EQ(TextHeight(s.g, "M"), 16);
  SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
  EXPECT_EQ(TextHeight(s.g, "M"), 6);
}

// Where justification puts the box of a text of the given size.
int Expected(int p, int size, bool at_start, bool at_end) {
  // A box justified to its end stops one pixel before p. A centred box puts the spare pixel of an
  // even size after p: size 6 at 240 starts at 240 - 5 / 2 = 238 and covers 238 to 243, while size
  // 7 covers 237 to 243, evenly around p.
  return at_start ? p : at_end ? p - size : p - (size - 1) / 2;
}

// Draws "HEH" at one point in all nine justifications and compares the ink with the box worked out
// from TextWidth and TextHeight. Flat-topped, flat-footed capitals are used because their ink
// shows where the box's top and baseline fall.
TEST(GraphicsText, JustificationPlacesTheTextBox) {
  const int horizontals[] = {kLeftText, kCentreText, kRightText};
  const int verticals[] = {kBottomText, kCentreText, kTopText};
  for (const Style& style : kStyles) {
    if (style.size > 7) continue;
    for (const int h : horizontals) {
      for (const int v : verticals) {
        Screen s;
        SetTextStyle(s.g, style.font, kHorizDir, style.size);
        SetTextJustify(s.g, h, v);
        OutTextXY(s.g, 320, 240, "HEH");
        const int w = TextWidth(s.g, "HEH"), ht = TextHeight(s.g, "HEH");
        const int left = Expected(320, w, h == kLeftText, h == kRightText);
        const int top = Expected(240, ht, v == kTopText, v == kBottomText);
        const Box ink = s.InkBounds();
        const std::string name =
            std::string(style.name) + " h" + std::to_string(h) + " v" + std::to_string(v);
        // The streamed operands of an expectation are evaluated only when it fails, so a picture
        // is saved for failures alone.
        EXPECT_GE(ink.x1, left) << name << " " << rw::test::SavePicture(s.pc, name);
        // Rounding each glyph to whole pixels may take the last stroke one pixel further.
        EXPECT_LE(ink.x2, left + w - (style.font == kDefaultFont ? 1 : 0)) << name;
        // A bitmap glyph may leave blank rows in its 8 by 8 cell, so its ink need only stay inside
        // the box.
        if (style.font == kDefaultFont) {
          EXPECT_GE(ink.y1, top) << name;
          EXPECT_LE(ink.y2, top + ht - 1) << name;
        } else {
          // Capitals fill the box from top to baseline exactly.
          EXPECT_EQ(ink.y1, top) << name << " " << rw::test::SavePicture(s.pc, name);
          EXPECT_EQ(ink.y2, top + ht - 1) << name;
        }
        if (h == kCentreText) {
          // An even width already puts the middle half a pixel off: 24 columns from 309 to 332
          // centre on 320.5. The rest of the tolerance allows for blank columns at the sides of
          // the letters.
          EXPECT_NEAR((ink.x1 + ink.x2) / 2.0, 320, 1.5) << name;
        }
        if (v == kCentreText && style.font != kDefaultFont) {
          // Half a pixel is just the offset of an even height, such as rows 238 to 243 around 240.
          // The default font is left out because its ink need not fill the box.
          EXPECT_NEAR((ink.y1 + ink.y2) / 2.0, 240, 0.5) << name;
        }
      }
    }
  }
}

// The last row of the box is the top plus the height less one. For the small font at size 4 that
// is 100 + 6 - 1 = 105, so some ink must reach row 106 or lower.
TEST(GraphicsText, DescendersHangBelowTheBox) {
  for (const int font : {kTriplexFont, kSmallFont}) {
    Screen s;
    SetTextStyle(s.g, font, kHorizDir, 4);
    OutTextXY(s.g, 50, 100, "gjpqy");
    EXPECT_GT(s.InkBounds().y2, 100 + TextHeight(s.g, "g") - 1) << "font " << font;
  }
}

// The panes are rows 472 to 479. Text centred on 474 with capitals 6 high starts at 474 - 5 / 2 =
// 472 and has its baseline row at 477, which leaves rows 478 and 479 for descenders. A taller font
// or another way of rounding the centre would break this fit.
TEST(GraphicsText, SmallSizeFourFitsTheStatusPanes) {
  struct Pane {
    int x1, x2, x;  // screen columns of the pane and where its text starts
    std::vector<std::string> texts;
  };
  const Pane panes[] = {
      {0,
       308,
       0,
       {" Horiz  1 ft  6 in  Vert  1 ft  0 in      ",
        " Horiz999 ft 11 in  Vert999 ft 11 in      "}},
      {430, 530, 2, {"F-1 = HELP"}},
      {530, 639, 0, {"Speed 39 in", "Speed 195.0 ft", "Speed  1.0 ft"}},
  };
  for (const Pane& pane : panes) {
    for (const std::string& text : pane.texts) {
      // The same text is drawn once on the bare screen and once through a clipping viewport. Equal
      // framebuffers prove that the viewport removed no pixel, which ink bounds taken from the
      // clipped picture alone could not show.
      Screen open, panel;
      for (Screen* s : {&open, &panel}) {
        SetTextStyle(s->g, kSmallFont, kHorizDir, 4);
        SetTextJustify(s->g, kLeftText, kCentreText);
      }
      OutTextXY(open.g, pane.x1 + pane.x, 472 + 2, text);  // no clipping but the screen's
      // From here coordinates count from the pane's corner, so the text goes to (pane.x, 2) where
      // the open screen took (pane.x1 + pane.x, 474).
      SetViewPort(panel.g, pane.x1, 472, pane.x2, 479, true);
      OutTextXY(panel.g, pane.x, 2, text);
      const Box ink = open.InkBounds();
      EXPECT_GE(ink.y1, 472) << text << " " << rw::test::SavePicture(open.pc);
      EXPECT_LE(ink.y2, 479) << text;
      EXPECT_LE(ink.x2, pane.x2) << text;
      EXPECT_EQ(panel.pc.framebuffer, open.pc.framebuffer) << text << ": the pane cuts nothing off";
    }
  }
  Screen s;
  SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
  SetTextJustify(s.g, kLeftText, kCentreText);
  OutTextXY(s.g, 0, 474, "gjpqy Sq Ft");
  EXPECT_LE(s.InkBounds().y2, 479) << "descenders stay inside the pane";
  EXPECT_GE(s.InkBounds().y1, 472);
}

// Runs of columns with ink in a box of the screen: letters kept apart by a blank column
// add up their own runs.
int InkColumnRuns(const Screen& s, Box box) {
  // A run starts where an inked column follows a blank one, and the column before the box counts
  // as blank. Columns inked, inked, blank, inked make two runs. A character with a blank column
  // inside it has several runs of its own, which is why callers compare with counts of characters
  // drawn alone.
  int runs = 0;
  bool previous = false;
  for (int x = box.x1; x <= box.x2; ++x) {
    bool ink = false;
    for (int y = box.y1; y <= box.y2 && !ink; ++y) ink = s.At(x, y) != 0;
    if (ink && !previous) ++runs;
    previous = ink;
  }
  return runs;
}

// Letters that touch or overlap merge their column runs, so a line of text then has fewer runs
// than its characters have when drawn alone. The test relies on this to check a whole line with
// one count.
TEST(GraphicsText, SmallLettersKeepABlankColumnBetweenThem) {
  // Every ordered pair of printable characters at size 4, the size of the panes: first
  // each character alone, then strings of one character between each of the others.
  constexpr int kBand = 12, kBands = kScreenHeight / kBand;  // rows for one line of text
  constexpr int kCell = 16, kCells = kScreenWidth / kCell;   // columns for one character
  // Indexed by character code; only 33 to 126 are filled in, since a space has no ink to count.
  std::vector<int> alone(127, 0);
  Screen cells;
  SetTextStyle(cells.g, kSmallFont, kHorizDir, 4);
  for (int c = 33; c < 127; ++c) {
    const int x = (c - 33) % kCells * kCell, y = (c - 33) / kCells * kBand;
    // The offset of 4 columns and 2 rows leaves room for ink left of or above the starting point,
    // so that it is counted in its own cell and not in a neighbour's.
    OutTextXY(cells.g, x + 4, y + 2, std::string(1, char(c)));
    alone[c] = InkColumnRuns(cells, {x, y, x + kCell - 1, y + kBand - 1});
    ASSERT_GT(alone[c], 0) << char(c) << " " << rw::test::SavePicture(cells.pc);
  }
  std::vector<std::string> texts;
  for (int c = 33; c < 127; ++c) {
    // Splitting the other characters into groups of 24 keeps a line to 49 characters at most. Ink
    // lost past the right edge would make the count fall short. The groups start at 33, 57, 81 and
    // 105, the last holding 22.
    for (int first = 33; first < 127; first += 24) {
      std::string t;
      for (int other = first; other < std::min(first + 24, 127); ++other) {
        // The string alternates, as in c a c b c, so every neighbour is met both after c and
        // before it; the closing c below supplies the last of these pairs.
        t += {char(c), char(other)};
      }
      texts.push_back(t + char(c));
    }
  }
  // Each screen takes kBands lines, one to a band, and a fresh screen starts the next batch so
  // that no old ink is counted.
  for (size_t at = 0; at < texts.size(); at += kBands) {
    Screen s;
    SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
    const size_t end = std::min(texts.size(), at + kBands);
    for (size_t i = at; i < end; ++i) OutTextXY(s.g, 2, 2 + int(i - at) * kBand, texts[i]);
    for (size_t i = at; i < end; ++i) {
      int expected = 0;
      // The cast keeps the index from going negative where char is signed.
      for (const char ch : texts[i]) expected += alone[static_cast<unsigned char>(ch)];
      const int y = int(i - at) * kBand;
      ASSERT_EQ(InkColumnRuns(s, {0, y, kScreenWidth - 1, y + kBand - 1}), expected)
          << "'" << texts[i] << "' " << rw::test::SavePicture(s.pc);
    }
  }
}

// The column runs of each character of text drawn alone in the style, added up.
int RunsOfEachAlone(void (*style)(GraphicsDevice&), std::string_view text) {
  int runs = 0;
  for (const char ch : text) {
    // A new screen for each character leaves it no neighbour to merge with, and the style must be
    // set again because it belongs to the device.
    Screen s;
    style(s.g);
    OutTextXY(s.g, 50, 50, std::string(1, ch));
    runs += InkColumnRuns(s, {0, 0, kScreenWidth - 1, kScreenHeight - 1});
  }
  return runs;
}

// Repeats the run count at other sizes, including fractional user sizes, where scaling rounds the
// gaps differently. The style is a plain function so that the whole text and the lone characters
// are set up identically.
TEST(GraphicsText, SmallTextKeepsTheBlankColumnAtEachSizeAndAfterEachPiece) {
  struct Case {
    const char* name;
    void (*style)(GraphicsDevice&);
  };
  const Case cases[] = {
      {"size 3", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, kHorizDir, 3); }},
      {"size 5", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, kHorizDir, 5); }},
      {"size 7", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, kHorizDir, 7); }},
      {"size 10", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, kHorizDir, 10); }},
      {"user 37/10 by 5/3",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kSmallFont, kHorizDir, kUserCharSize);
         SetUserCharSize(g, 37, 10, 5, 3);
       }},
      {"user 13/10 by 13/10",
       [](GraphicsDevice& g) {
         SetTextStyle(g, kSmallFont, kHorizDir, kUserCharSize);
         SetUserCharSize(g, 13, 10, 13, 10);
       }},
  };
  const std::string text = "LINE DRAW Speed eaoc ODC iz ff";
  for (const Case& c : cases) {
    Screen s;
    c.style(s.g);
    OutTextXY(s.g, 2, 100, text);
    EXPECT_EQ(InkColumnRuns(s, {0, 0, kScreenWidth - 1, kScreenHeight - 1}),
              RunsOfEachAlone(c.style, text))
        << c.name << " " << rw::test::SavePicture(s.pc, c.name);
  }

  // The read-out is drawn in pieces, one after the other.
  const std::string pieces[] = {" Horiz", "999", " ft", " 11", " in",
                                "  Vert", "  4", " ft", "  0", " in"};
  auto pane = [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, kHorizDir, 4); };
  Screen s;
  pane(s.g);
  // OutText continues from the current position, so the gap must also hold between the last letter
  // of one piece and the first of the next, across separate calls.
  MoveTo(s.g, 0, 474);
  std::string all;
  for (const std::string& piece : pieces) {
    OutText(s.g, piece);
    all += piece;
  }
  EXPECT_EQ(InkColumnRuns(s, {0, 0, kScreenWidth - 1, kScreenHeight - 1}),
            RunsOfEachAlone(pane, all))
      << rw::test::SavePicture(s.pc);
}

// Letters that plain rounding drew nearly alike at size 4: "Speed" read as "Spaad", and
// O, D and C were hard to tell apart.
TEST(GraphicsText, SmallLookalikesDifferAtSizeFour) {
  // Ink of a character at size 4, from the left of its ink and the top of its box.
  auto ink_of = [](char ch) {
    Screen s;
    SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
    OutTextXY(s.g, 20, 20, std::string(1, ch));
    const std::set<rw::test::Point> ink = s.Ink();
    const Box box = rw::test::BoundsOf(ink);
    std::set<rw::test::Point> shape;
    // Columns are counted from the ink's left edge, so a different side gap is no difference in
    // shape. Rows are counted from the box top, so a difference in height still tells.
    for (const auto& [x, y] : ink) shape.emplace(x - box.x1, y - 20);
    return shape;
  };
  for (const std::string group : {"eaoc", "ODCG0", "B8"}) {
    for (size_t i = 0; i < group.size(); ++i) {
      for (size_t j = i + 1; j < group.size(); ++j) {
        const auto a = ink_of(group[i]), b = ink_of(group[j]);
        std::vector<rw::test::Point> differ;
        std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                      std::back_inserter(differ));
        // Counts pixels present in one character and not in the other. A single pixel moved counts
        // twice, so three asks for more than one such move.
        EXPECT_GE(differ.size(), 3u) << group[i] << " and " << group[j];
      }
    }
  }
}

// At size 4 capitals are six rows high. N's diagonal takes a column a row between its
// stems (stepping twice on one column it reads as M); D's bowl turns a pixel a row and
// its bars stop short of the corners (filled corners read as G or B).
TEST(GraphicsText, SmallNAndDReadAtSizeFour) {
  // The columns with ink in each row of a character at size 4, from the left of its ink.
  auto rows_of = [](char ch) {
    Screen s;
    SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
    OutTextXY(s.g, 20, 20, std::string(1, ch));
    const Box box = s.InkBounds();
    std::vector<std::vector<int>> rows;
    for (int y = box.y1; y <= box.y2; ++y) {
      rows.emplace_back();
      for (int x = box.x1; x <= box.x2; ++x) {
        if (s.At(x, y) != 0) rows.back().push_back(x - box.x1);
      }
    }
    // The second value is the index of the rightmost inked column, one less than the width.
    // Columns within a row are in ascending order, so back() gives a row's rightmost ink.
    return std::pair{rows, box.x2 - box.x1};
  };

  const auto [n, n_right] = rows_of('N');
  ASSERT_EQ(n.size(), 6u);
  std::set<int> diagonal;
  for (const auto& row : n) {
    for (const int x : row) {
      // Columns 0 and n_right are the stems; what remains between them is the diagonal. Inserting
      // a column a second time fails, which reveals a double step.
      if (x == 0 || x == n_right) continue;
      EXPECT_TRUE(diagonal.insert(x).second) << "N's diagonal steps twice on column " << x;
    }
  }
  // The inner columns are 1 to n_right - 1. With the stems at 0 and 5, for example, the diagonal
  // must touch columns 1 to 4, four in all.
  EXPECT_EQ(static_cast<int>(diagonal.size()), n_right - 1) << "N's diagonal misses a column";

  const auto [d, d_right] = rows_of('D');
  ASSERT_EQ(d.size(), 6u);
  for (const size_t bar : {size_t{0}, d.size() - 1}) {
    // Both bars must end at least two columns short of the bowl's outermost column. The first and
    // last rows bound the ink, so neither is empty and back() is valid.
    EXPECT_LE(d[bar].back(), d_right - 2) << "D's bar on row " << bar << " fills the corner";
  }
  for (size_t y = 1; y + 1 < d.size(); ++y) {
    EXPECT_EQ(d[y].size(), 2u) << "D on row " << y << ": the stem and one pixel of the bowl";
  }
}

// The same prompt is drawn at rows 30 and 80 on separate screens, so that the ink bounds of each
// can be compared without the two mixing. The last prompt gathers descenders, brackets and braces,
// which reach furthest from the capitals.
TEST(GraphicsText, TriplexPromptsOnRowsFiftyApartDoNotCollide) {
  const std::string prompts[] = {
      "Use the NUMBER PAD KEYS to Place the CURSOR", "Use the NUMBER PAD KEYS to Place the DOTTED",
      "Then Press <Enter> ... Esc to EXIT",          "Press \"+\" or \"-\" to change the Size.",
      "<E> to Edit ABCDEFGH.PLN UNSAVED.",           "(gjpqy) [Quality] {|}"};
  for (const std::string& prompt : prompts) {
    Screen first, second;
    for (Screen* s : {&first, &second}) {
      SetTextStyle(s->g, kTriplexFont, kHorizDir, 3);
      SetTextJustify(s->g, kCentreText, kTopText);
    }
    OutTextXY(first.g, 319, 30, prompt);
    OutTextXY(second.g, 319, 80, prompt);
    const Box a = first.InkBounds(), b = second.InkBounds();
    EXPECT_LT(a.y2, b.y1) << prompt << " " << rw::test::SavePicture(first.pc);
    EXPECT_GE(a.x1, 0) << prompt << " fits across the screen";
    EXPECT_LE(a.x2, 639) << prompt;
  }
  // The size screen has two lines only 20 rows apart.
  Screen enter, esc;
  // Capitals 16 high from row 400 end at row 415, so only rows 416 to 419 are free for tails
  // before the second line's box begins at 420.
  for (Screen* s : {&enter, &esc}) {
    SetTextStyle(s->g, kTriplexFont, kHorizDir, 3);
    SetTextJustify(s->g, kCentreText, kTopText);
  }
  OutTextXY(enter.g, 319, 400, "<Enter> to select Current Size.");
  OutTextXY(esc.g, 319, 420, "<Esc> for Default Size.");
  EXPECT_LT(enter.InkBounds().y2, esc.InkBounds().y1);
}

// User factors multiply the size 4 font: 1/1 must reproduce it exactly, and the factors across and
// down must act independently.
TEST(GraphicsText, UserCharSizeScalesTheSizeFourFont) {
  for (const int font : {kTriplexFont, kSmallFont}) {
    Screen s;
    SetTextStyle(s.g, font, kHorizDir, 4);
    const int height4 = TextHeight(s.g, "H"), width4 = TextWidth(s.g, "Horiz");
    SetTextStyle(s.g, font, kHorizDir, kUserCharSize);
    SetUserCharSize(s.g, 1, 1, 1, 1);
    EXPECT_EQ(TextHeight(s.g, "H"), height4) << font;
    EXPECT_EQ(TextWidth(s.g, "Horiz"), width4) << font;
    SetUserCharSize(s.g, 2, 1, 3, 1);
    EXPECT_EQ(TextHeight(s.g, "H"), 3 * height4) << font;
    // At size 4 the small font may move a letter a column right to keep it clear of the
    // one before, which twice the width need not do.
    EXPECT_NEAR(TextWidth(s.g, "Horiz"), 2 * width4, font == kSmallFont ? 5 : 1) << font;

    // The printer kit's text-height sizing: factors in hundredths from a height at 1/1.
    for (const int target : {4, 8, 13, 20, 31, 47, 100, 250}) {
      // The height must be measured at 1/1 again, since the previous target's factors are still in
      // force and would be compounded.
      SetUserCharSize(s.g, 1, 1, 1, 1);
      // Integer division rounds the factor down, which costs less than a hundredth of the base
      // height. With the small font's 6 rows and a target of 20, 2000 / 6 gives 333, and 3.33
      // times 6 is 19.98.
      const int factor = target * 100 / TextHeight(s.g, "H");
      SetUserCharSize(s.g, factor, 100, factor, 100);
      EXPECT_NEAR(TextHeight(s.g, "H"), target, 1) << "font " << font << " target " << target;
      // Checks the measured height against real ink, on a clean screen so that earlier targets
      // leave nothing to measure.
      Screen drawn;
      SetTextStyle(drawn.g, font, kHorizDir, kUserCharSize);
      SetUserCharSize(drawn.g, factor, 100, factor, 100);
      OutTextXY(drawn.g, 5, 5, "HEH");
      const Box ink = drawn.InkBounds();
      EXPECT_EQ(ink.y2 - ink.y1 + 1, TextHeight(drawn.g, "H"))
          << "font " << font << " target " << target;
    }
  }
}

// All cases run on one device without resetting it, so a rejected call that changed a setting
// would show in that case and in the ones after it.
TEST(GraphicsText, UnknownTextSettingsAreReportedAndIgnored) {
  Screen s;
  SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
  // Centred text is in force so that a call pairing valid kLeftText with a bad vertical value
  // would be caught if it stored the valid half.
  SetTextJustify(s.g, kCentreText, kTopText);
  const TextSettings before = GetTextSettings(s.g);
  struct Case {
    const char* name;
    void (*call)(GraphicsDevice&);
    int expected;
  };
  const Case cases[] = {
      {"font 3", [](GraphicsDevice& g) { SetTextStyle(g, 3, 0, 4); }, kGraphInvalidFontNumber},
      {"font -1", [](GraphicsDevice& g) { SetTextStyle(g, -1, 0, 4); }, kGraphInvalidFontNumber},
      {"vertical", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, 1, 4); }, kGraphError},
      {"size -1", [](GraphicsDevice& g) { SetTextStyle(g, kSmallFont, 0, -1); }, kGraphError},
      {"justify 3", [](GraphicsDevice& g) { SetTextJustify(g, 3, kTopText); }, kGraphError},
      {"justify -1", [](GraphicsDevice& g) { SetTextJustify(g, kLeftText, -1); }, kGraphError},
      {"user divisor 0", [](GraphicsDevice& g) { SetUserCharSize(g, 1, 0, 1, 1); }, kGraphError},
      {"user factor -2", [](GraphicsDevice& g) { SetUserCharSize(g, 1, 1, -2, 1); }, kGraphError},
  };
  for (const Case& c : cases) {
    c.call(s.g);
    EXPECT_EQ(GraphResult(s.g), c.expected) << c.name;
    EXPECT_EQ(GetTextSettings(s.g), before) << c.name;
    // The zero divisor must be refused before it is stored, since scaling would later divide by
    // it.
    EXPECT_EQ(s.g.user_div_x, 1) << c.name;
  }
  // Too large a size is brought down to 10 and accepted, unlike a negative one, which is refused
  // and leaves the settings alone.
  SetTextStyle(s.g, kTriplexFont, kHorizDir, 25);
  EXPECT_EQ(GetTextSettings(s.g).char_size, 10) << "sizes above 10 are 10";
}

// Centred and right-justified text must leave the current position where it was, so only
// left-justified pieces can be chained by repeated calls.
TEST(GraphicsText, OutTextAdvancesOnlyLeftJustifiedText) {
  for (const int h : {kLeftText, kCentreText, kRightText}) {
    Screen s;
    SetTextStyle(s.g, kSmallFont, kHorizDir, 4);
    SetTextJustify(s.g, h, kCentreText);
    MoveTo(s.g, 100, 50);
    OutText(s.g, "Speed ");
    EXPECT_EQ(GetX(s.g), h == kLeftText ? 100 + TextWidth(s.g, "Speed ") : 100) << h;
  }
}

TEST(GraphicsText, DefaultFontScalesItsGlyphsBySize) {
  Screen s;
  SetColor(s.g, 4);
  SetTextStyle(s.g, kDefaultFont, kHorizDir, 3);
  OutTextXY(s.g, 30, 40, "A");
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 24; ++c) {
      // A glyph byte holds one row with its leftmost pixel in bit 7, and at size 3 each bit
      // becomes a 3 by 3 block. Pixel c = 5, r = 10 therefore reads row 3, bit 7 - 1 = 6.
      const bool bit = (kGlyphs8x8[int{'A'}][r / 3] >> (7 - c / 3)) & 1;
      ASSERT_EQ(s.At(30 + c, 40 + r), bit ? 4 : 0)
          << c << "," << r << " " << rw::test::SavePicture(s.pc);
    }
  }
}

TEST(GraphicsText, StrokedTextIsDrawnInTheCurrentColour) {
  Screen s;
  SetColor(s.g, 12);
  SetWriteMode(s.g, kXorPut);  // applies to lines, not to text
  SetTextStyle(s.g, kTriplexFont, kHorizDir, 3);
  OutTextXY(s.g, 100, 100, "Quality");
  // Drawing the same text twice tells the modes apart: under exclusive-or the second pass would
  // turn 12 back to 0 and leave no ink. The colour check below would also fail if overlapping
  // strokes mixed colours.
  OutTextXY(s.g, 100, 100, "Quality");
  const auto ink = s.Ink();
  ASSERT_FALSE(ink.empty());
  for (const auto& [x, y] : ink) ASSERT_EQ(s.At(x, y), 12) << x << "," << y;
}

}  // namespace
}  // namespace rw
