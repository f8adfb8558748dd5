// The export against the printer: one plan printed by the print job to the laser printer
// at 150 dpi and exported to PDF, SVG and PNG; the files rasterised at the same
// resolution by independent programs (pdftoppm, rsvg-convert) and their ink compared
// with the printed page's dots, edge by edge within a small tolerance; each figure,
// dimension, text, deleted area and the caption found where the page has it; lengths
// measured in the PDF's points; and an output that cannot be written refused.
#include "app/plan_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_line.h"
#include "printing/print_job.h"
#include "tests/support/page_ink.h"
#include "tests/support/print_rig.h"
#include "tests/support/records.h"

namespace rw {
namespace {

using test::Ink;
using test::LongestRun;
using test::MakeRecord;
using test::ReadPngInk;
using test::RunProgram;

// The laser printer's page factor at 150 dpi and the page it prints, in dots.
constexpr double kLaserFactor = 2.34;
constexpr int kPageWidth = 1575, kPageHeight = 1200;

const std::vector<ElementRecord> kPlanElements = {
    MakeRecord(kKindLine, 100, 50, 300, 50),
    MakeRecord(kKindEraseLine, 150, 50, 200, 50),
    MakeRecord(kKindLine, 400, 100, 400, 300, 1),  // solid thick
    MakeRecord(kKindLine, 100, 400, 300, 400, 2),  // dotted
    MakeRecord(kKindLine, 50, 300, 250, 380),
    MakeRecord(kKindRectangle, 450, 50, 600, 150),
    MakeRecord(kKindOval, 520, 250, 60, 30),
    MakeRecord(kKindText, 60, 150, 0, 0, 0, "KITCHEN"),
    MakeRecord(kKindDimension, 100, 440, 400, 440),
    MakeRecord(kKindFigureBase, 300, 0, 0, 250),
    MakeRecord(kKindLine, 100, 200, 300, 200),
    MakeRecord(kKindAreaDeletion, 150, 190, 200, 210),
};

Ink PageInk(const test::PrintedPage& page) {
  Ink ink;
  ink.width = page.geometry.width;
  ink.height = page.geometry.height;
  ink.dots.assign(size_t(ink.width) * ink.height, 0);
  for (const auto& [x, y] : page.dots) {
    if (x >= 0 && y >= 0 && x < ink.width && y < ink.height)
      ink.dots[size_t(y) * ink.width + x] = 1;
  }
  return ink;
}

struct ExportRun {
  int exit_code = -1;
  std::string err;
};
ExportRun Export(const std::vector<std::string>& args) {
  std::vector<std::string> line = {"export"};
  line.insert(line.end(), args.begin(), args.end());
  std::ostringstream out, err;
  Dos d;
  const CommandOutcome o = RunCommandLine(line, d, out, err);
  return {o.exit_code, err.str()};
}

// The ink of `a` that has no ink of `b` within `radius` dots across or down.
int Unmatched(const Ink& a, const Ink& b, int radius) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.At(x, y)) continue;
      bool near = false;
      for (int dy = -radius; dy <= radius && !near; ++dy) {
        for (int dx = -radius; dx <= radius && !near; ++dx) near = b.At(x + dx, y + dy);
      }
      n += !near;
    }
  }
  return n;
}

// A program that rasterises a file into a PNG at 150 dpi; empty for the PNG itself.
struct Format {
  const char* ending;
  std::vector<std::string> (*rasterise)(const std::string& in, const std::string& out_png);
  int radius;     // dots an edge may lie from the printed one
  int unmatched;  // dots allowed beyond that, either way
};

const Format kFormats[] = {
    // The PNG is the page's dots themselves.
    {".png", nullptr, 0, 0},
    // Drawn without antialiasing; the rasteriser rounds a stroke's edges outwards, by a dot
    // at most.
    {".pdf",
     [](const std::string& in, const std::string& out) -> std::vector<std::string> {
       return {"pdftoppm",
               "-r",
               "150",
               "-png",
               "-aa",
               "no",
               "-aaVector",
               "no",
               "-singlefile",
               in,
               out.substr(0, out.size() - 4)};
     },
     1, 0},
    // rsvg-convert always antialiases: a half-covered dot at an edge can fall either side
    // of half grey, so again an edge lies within a dot of the printed one.
    {".svg",
     [](const std::string& in, const std::string& out) -> std::vector<std::string> {
       return {"rsvg-convert", "-d", "150", "-p", "150", "-o", out, in};
     },
     1, 0},
};

struct PrintedPlan {
  PrintedPlan() {
    rig.p.settings.printer = {kDriverHplj2, kPortLpt1, kResolution150};
    for (const ElementRecord& r : kPlanElements) {
      AppendElement(rig.p.plan, r.kind, r.x1, r.y1, r.x2, r.y2,
                    std::string_view(reinterpret_cast<const char*>(r.text.data()), r.text_length),
                    r.line_type);
    }
    rig.ShowPlan();
  }
  test::PrintRig rig{{"Y", "2"}};  // the current printer, the scaled printout
};

TEST(PlanExport, EachFormatInksWhatThePrinterInksWithEveryPieceInPlace) {
  for (const ExportFormatRow& row : ExportFormats()) {
    EXPECT_TRUE(std::any_of(std::begin(kFormats), std::end(kFormats),
                            [&](const Format& f) { return f.ending == row.ending; }))
        << row.ending << ": every export format is compared with the printed page";
  }
  PrintedPlan printed;
  ASSERT_TRUE(printed.rig.Run(PrintJob));
  const test::PrintedPage page = printed.rig.Page();
  ASSERT_EQ(page.error, "");
  const Ink paper = PageInk(page);
  ASSERT_EQ(paper.width, kPageWidth);
  ASSERT_EQ(paper.height, kPageHeight);
  const std::string plan_file = (printed.rig.dir / "HOUSE.PLN").string();
  { std::ofstream(plan_file, std::ios::binary) << test::PlanFileBytes(1, kPlanElements); }

  const PrintTransform t =
      PrintoutTransform(ScaledPrintoutFactors({kLaserFactor, kLaserFactor}), 1, 1);
  auto X = [&](int x) { return int(PageX(t, x)); };
  auto Y = [&](int y) { return int(PageY(t, y)); };
  struct Piece {
    const char* name;
    int x1, y1, x2, y2;  // page dots
    bool inked;
  };
  const Piece pieces[] = {
      {"the figure", X(300), Y(200), X(360), Y(250), true},
      {"the dimension's text", X(230), Y(430), X(270), Y(439), true},
      {"the dimension's line", X(110), Y(440), X(200), Y(440), true},
      {"the text", X(60), Y(145), X(120), Y(155), true},
      {"the caption", X(260), Y(480), X(380), Y(490), true},
      {"the deleted area", X(152), Y(192), X(198), Y(208), false},
      {"the line beside the deleted area", X(110), Y(200), X(140), Y(200), true},
      {"the erased piece", X(155), Y(48), X(195), Y(52), false},
  };

  for (const Format& f : kFormats) {
    const std::string out = (printed.rig.dir / (std::string("house") + f.ending)).string();
    const ExportRun run = Export({plan_file, out});
    ASSERT_EQ(run.exit_code, 0) << f.ending << ": " << run.err;
    std::string png = out;
    if (f.rasterise != nullptr) {
      png = out + ".png";
      ASSERT_EQ(RunProgram(f.rasterise(out, png)), 0) << f.ending << ": the rasteriser failed";
    }
    const Ink ink = ReadPngInk(png);
    ASSERT_EQ(ink.width, kPageWidth) << f.ending;
    ASSERT_EQ(ink.height, kPageHeight) << f.ending;
    EXPECT_LE(Unmatched(ink, paper, f.radius), f.unmatched)
        << f.ending << ": ink where the printer put none";
    EXPECT_LE(Unmatched(paper, ink, f.radius), f.unmatched)
        << f.ending << ": the printer's ink missing";
    // Across the thin line at y = 200 and the thick one at x = 400: as wide as printed, or
    // a dot wider where the rasteriser rounds a stroke's edges outwards.
    for (const auto& [what, x1, y1, x2, y2] :
         {std::tuple{"the thin line", X(250), Y(200) - 5, X(250), Y(200) + 5},
          std::tuple{"the thick line", X(400) - 5, Y(200), X(400) + 5, Y(200)}}) {
      const int printed_width = paper.Count(x1, y1, x2, y2);
      const int width = ink.Count(x1, y1, x2, y2);
      EXPECT_GE(width, printed_width) << f.ending << ": " << what;
      EXPECT_LE(width, printed_width + 1) << f.ending << ": " << what;
    }
    for (const Piece& p : pieces) {
      EXPECT_EQ(paper.Count(p.x1, p.y1, p.x2, p.y2) > 0, p.inked) << "printed: " << p.name;
      EXPECT_EQ(ink.Count(p.x1, p.y1, p.x2, p.y2) > 0, p.inked) << f.ending << ": " << p.name;
    }
  }
}

// Letters repeated over the page are each one glyph, defined once in the file and drawn
// by reference: 40 texts of ABAB make two glyphs, drawn 160 times, beside the caption's,
// and the PDF's texts can still be found. A text that runs off the page is cut, and drawn
// as its strokes. Both files rasterise to the PNG's dots, as the printed page is above.
TEST(PlanExport, RepeatedLettersAreOneGlyphDrawnByReference) {
  test::TempCurrentDir dir;
  std::vector<ElementRecord> elements;
  for (int i = 0; i < 40; ++i) {
    elements.push_back(
        MakeRecord(kKindText, 20 + 70 * (i % 8), 20 + 60 * (i / 8), 0, 0, 0, "ABAB"));
  }
  elements.push_back(MakeRecord(kKindText, 20, 400, 0, 0, 0, "TWO WORDS"));
  const PrintTransform t =
      PrintoutTransform(ScaledPrintoutFactors({kLaserFactor, kLaserFactor}), 1, 1);
  auto X = [&](int x) { return int(PageX(t, x)); };
  auto Y = [&](int y) { return int(PageY(t, y)); };
  int edge = 0;
  while (X(edge) < kPageWidth - 40) ++edge;
  elements.push_back(MakeRecord(kKindText, edge, 300, 0, 0, 0, "OFF THE PAGE"));
  dir.write("ABAB.PLN", test::PlanFileBytes(1, elements));
  const std::string plan = (dir / "ABAB.PLN").string();

  ASSERT_EQ(Export({plan, (dir / "p.svg").string()}).exit_code, 0);
  const std::string svg = dir.read("p.svg");
  auto count = [&](std::string_view what) {
    size_t n = 0;
    for (size_t at = svg.find(what); at != svg.npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_GE(count("<use"), 160u);
  EXPECT_LT(count("<symbol"), 40u) << "each glyph once, not once a letter";
  ASSERT_EQ(Export({plan, (dir / "p.pdf").string()}).exit_code, 0);
  EXPECT_NE(dir.read("p.pdf").find("/Subtype /Type3"), std::string::npos) << "a font of glyphs";
  std::string text;
  ASSERT_EQ(RunProgram({"pdftotext", (dir / "p.pdf").string(), "-"}, &text), 0);
  for (const char* words : {"ABAB", "TWO WORDS"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " can be found in: " << text;
  }

  ASSERT_EQ(Export({plan, (dir / "p.png").string()}).exit_code, 0);
  const Ink dots = ReadPngInk((dir / "p.png").string());
  for (const Format& f : kFormats) {
    if (f.rasterise == nullptr) continue;
    const std::string in = (dir / (std::string("p") + f.ending)).string(), png = in + ".png";
    ASSERT_EQ(RunProgram(f.rasterise(in, png)), 0) << f.ending;
    const Ink ink = ReadPngInk(png);
    EXPECT_LE(Unmatched(ink, dots, f.radius), f.unmatched) << f.ending << ": ink beside the dots";
    EXPECT_LE(Unmatched(dots, ink, f.radius), f.unmatched) << f.ending << ": dots without ink";
    EXPECT_GT(ink.Count(kPageWidth - 20, Y(295), kPageWidth - 1, Y(310)), 0)
        << f.ending << ": the cut text reaches the page's edge";
  }
}

// A ruler on the PDF: a line rasterised at 720 dpi (ten dots a point) and measured.
TEST(PlanExport, ALineMeasuresItsTrueLengthInThePdfsPoints) {
  struct Case {
    const char* scale;
    int x1, x2;
    double nominal_points;  // what a ruler on paper should read
  };
  const Case cases[] = {
      // Ink over 192 pixels, 16 feet, at 1/8 inch a foot: 2 inches.
      {"scaled", 100, 291, 144.0},
      // The drawing area's 640 pixels at the screen's size: 10 inches.
      {"screen", 0, 639, 720.0},
  };
  test::TempCurrentDir dir;
  for (const Case& c : cases) {
    const std::string name = std::string("--scale ") + c.scale;
    dir.write("LINE.PLN", test::PlanFileBytes(1, {MakeRecord(kKindLine, c.x1, 50, c.x2, 50)}));
    const std::string pdf = (dir / "line.pdf").string(), png = (dir / "line.png").string();
    const ExportRun run = Export({"--scale", c.scale, (dir / "LINE.PLN").string(), pdf});
    ASSERT_EQ(run.exit_code, 0) << name << ": " << run.err;
    EXPECT_NE(dir.read("line.pdf").find("/MediaBox [ 0 0 756 576 ]"), std::string::npos)
        << name << ": the page is 10.5 by 8 inches";

    PageFactors f{kLaserFactor, kLaserFactor};
    if (c.scale == std::string("scaled")) f = ScaledPrintoutFactors(f);
    const PrintTransform t = PrintoutTransform(f, 1, 1);
    const int row = int(std::lround(PageY(t, 50) * 720.0 / 150));
    ASSERT_EQ(RunProgram({"pdftoppm", "-r", "720", "-png", "-aa", "no", "-aaVector", "no", "-x",
                          "0", "-y", std::to_string(row - 20), "-W", "7560", "-H", "40",
                          "-singlefile", pdf, png.substr(0, png.size() - 4)}),
              0)
        << name;
    const double points = LongestRun(ReadPngInk(png)) / 10.0;
    // The line covers its end dots whole: one more than the dots between its ends.
    const double dots = PageX(t, c.x2) - PageX(t, c.x1) + 1;
    EXPECT_NEAR(points, dots * 72 / 150, 0.3) << name << ": the line's dots in points";
    EXPECT_NEAR(points, c.nominal_points, c.nominal_points * 0.005) << name << ": on a ruler";
  }
}

// The title is the plan's name alone, always UTF-8 that a PDF or SVG can carry.
TEST(PlanExport, APlanTitleIsItsNameMadeSafe) {
  const std::pair<std::string, std::string> cases[] = {
      {"HOUSE.PLN", "HOUSE"},
      {"/home/a/plans/cabin.pln", "cabin"},
      {"./Two words.Pln", "Two words"},
      {"NOTES", "NOTES"},
      {".PLN", ".PLN"},
      {"bad\xff\x01\x1b[2J.PLN", "bad\xEF\xBF\xBD??[2J"},
      {"\xC3\xA9t\xC3\xA9.PLN", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& [file, title] : cases) EXPECT_EQ(PlanTitle(file), title) << file;
}

// What the files say of themselves: the PNG its resolution (pHYs, dots per metre) in one
// bit a dot, the PDF and SVG the plan's name as their title, escaped where it must be,
// and Roomwise as their creator.
TEST(PlanExport, TheFilesCarryTheirResolutionTitleAndCreator) {
  test::TempCurrentDir dir;
  const std::string plan = (dir / "A&B <1>.PLN").string();
  dir.write("A&B <1>.PLN", test::PlanFileBytes(1, kPlanElements));
  struct Case {
    const char* dpi;
    std::string phys;  // the chunk's length, name and data
  };
  const Case cases[] = {
      // 300 / 0.0254 = 11811.02; 150 dpi is 5905.5, rounded up.
      {"300", std::string("\0\0\0\x09pHYs\0\0\x2e\x23\0\0\x2e\x23\x01", 17)},
      {"150", std::string("\0\0\0\x09pHYs\0\0\x17\x12\0\0\x17\x12\x01", 17)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Export({"--dpi", c.dpi, plan, (dir / "p.png").string()}).exit_code, 0) << c.dpi;
    const std::string png = dir.read("p.png");
    EXPECT_NE(png.find(c.phys), std::string::npos) << c.dpi << " dpi: no pHYs of it";
    // IHDR: bit depth 1, greyscale.
    EXPECT_EQ(png.substr(24, 2), std::string("\x01\x00", 2)) << c.dpi << " dpi";
  }

  ASSERT_EQ(Export({plan, (dir / "p.pdf").string()}).exit_code, 0);
  std::string info;
  ASSERT_EQ(RunProgram({"pdfinfo", (dir / "p.pdf").string()}, &info), 0) << info;
  EXPECT_NE(info.find("Title:           A&B <1>\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Roomwise\n"), std::string::npos) << info;

  ASSERT_EQ(Export({plan, (dir / "p.svg").string()}).exit_code, 0);
  const std::string svg = dir.read("p.svg");
  const size_t root = svg.find("<svg"), title = svg.find("<title>A&amp;B &lt;1&gt;</title>");
  EXPECT_NE(title, std::string::npos) << svg.substr(0, 400);
  EXPECT_LT(root, title) << "the title is inside the root element";
  EXPECT_EQ(svg.find("<title>", title + 1), std::string::npos) << "one title";
  EXPECT_EQ(RunProgram({"xmllint", "--noout", (dir / "p.svg").string()}), 0) << "well-formed";
}

// A thumbnail is the plan's extents with a small margin, its larger side the size asked
// for: the rectangle's edges lie a margin inside the picture's, whatever the size; an
// empty plan shows the drawing area.
TEST(PlanExport, AThumbnailFitsTheExtentsToTheSize) {
  test::TempCurrentDir dir;
  struct Case {
    std::vector<ElementRecord> elements;
    int size;
    double across, down;  // the extents with their margins, between the lines' centres
  };
  // A margin of a twentieth of the larger side: 10 pixels for the box, 20 for the line,
  // 31 for the drawing area. Coordinates from the file are cut to the page.
  const std::vector<ElementRecord> box = {MakeRecord(kKindRectangle, 100, 50, 300, 150)};
  const std::vector<ElementRecord> tall = {MakeRecord(kKindLine, 320, 10, 330, 410)};
  const Case cases[] = {
      {box, 128, 220, 120},
      {box, 37, 220, 120},
      {box, 2048, 220, 120},
      {box, 1, 220, 120},
      {tall, 100, 50, 440},
      {{}, 64, 701, 541},
      // Reaching far beyond the page: cut to the page's 673 by 512 pixels, margins 33.
      {{MakeRecord(kKindLine, -30000, -30000, 30000, 30000)}, 64, 739, 578},
  };
  for (const Case& c : cases) {
    dir.write("T.PLN", test::PlanFileBytes(1, c.elements));
    const std::string out = (dir / "t.png").string();
    std::ostringstream o, err;
    Dos d;
    const std::vector<std::string> line = {"thumbnail", "-s", std::to_string(c.size),
                                           (dir / "T.PLN").string(), out};
    ASSERT_EQ(RunCommandLine(line, d, o, err).exit_code, 0) << c.size << ": " << err.str();
    const Ink ink = ReadPngInk(out);
    const bool wide = c.across >= c.down;
    const double other = c.size * std::min(c.across, c.down) / std::max(c.across, c.down);
    EXPECT_EQ(wide ? ink.width : ink.height, c.size) << "size " << c.size;
    EXPECT_NEAR(wide ? ink.height : ink.width, std::max(1.0, other), 1.0) << "size " << c.size;
    if (c.elements != box || c.size < 37) continue;
    // The edges, a margin in from each side (give or take a pixel), with paper outside
    // and inside them.
    const int mx = int(std::lround(ink.width * 10 / c.across));
    const int my = int(std::lround(ink.height * 10 / c.down));
    const int w = ink.width, h = ink.height;
    EXPECT_EQ(ink.Count(0, 0, w - 1, my - 2) + ink.Count(0, h - my + 1, w - 1, h - 1), 0)
        << "size " << c.size << ": paper above and below";
    EXPECT_EQ(ink.Count(0, 0, mx - 2, h - 1) + ink.Count(w - mx + 1, 0, w - 1, h - 1), 0)
        << "size " << c.size << ": paper either side";
    for (const auto& [x1, y1, x2, y2] : {std::tuple{mx - 1, my + 1, mx + 1, h - my - 2},
                                         std::tuple{w - mx - 2, my + 1, w - mx, h - my - 2},
                                         std::tuple{mx + 1, my - 1, w - mx - 2, my + 1},
                                         std::tuple{mx + 1, h - my - 2, w - mx - 2, h - my}}) {
      EXPECT_GT(ink.Count(x1, y1, x2, y2), 0)
          << "size " << c.size << ": an edge at " << x1 << "," << y1;
    }
    EXPECT_EQ(ink.Count(mx + 2, my + 2, w - mx - 3, h - my - 3), 0)
        << "size " << c.size << ": the rectangle's inside is paper";
  }
}

}  // namespace
}  // namespace rw
