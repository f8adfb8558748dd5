// What a page file shows, read by programs of its own: a program run without a shell
// (pdftoppm, pdfinfo ...), a PNG's ink one byte a dot, a PDF's pages and size and its
// ink at a resolution, and the longest run of ink along a row, a ruler laid on a line.
#pragma once

#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace rw::test {

// Ink of a page, one byte a dot.
struct Ink {
  int width = 0, height = 0;
  std::vector<uint8_t> dots;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && dots[size_t(y) * width + x] != 0;
  }
  int Count(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += At(x, y);
    }
    return n;
  }
};

// A PNG's pixels darker than half grey, read with cairo.
inline Ink ReadPngInk(const std::string& path) {
  Ink ink;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    ink.width = cairo_image_surface_get_width(s);
    ink.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    ink.dots.resize(size_t(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      for (int x = 0; x < ink.width; ++x) {
        const uint32_t p = row[x];
        const int a = alpha ? int(p >> 24) : 255;
        // Premultiplied: a transparent pixel is blank paper.
        const int grey = ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3 + (255 - a);
        ink.dots[size_t(y) * ink.width + x] = grey < 128;
      }
    }
  }
  cairo_surface_destroy(s);
  return ink;
}

// Runs a program with these arguments, no shell; its exit code, and what it wrote (on
// standard output and error) into output when given.
inline int RunProgram(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      output->append(buffer, size_t(n));
    }
    close(out[0]);
  }
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The longest run of ink along one row of a PNG.
inline int LongestRun(const Ink& ink) {
  int longest = 0;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0, run = 0; x < ink.width; ++x) {
      run = ink.At(x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// A PDF file's pages and the first page's size in points, as pdfinfo reads them; zero
// pages when it cannot.
struct PdfInfo {
  int pages = 0;
  double width = 0, height = 0;
};
inline PdfInfo ReadPdfInfo(const std::string& path) {
  PdfInfo info;
  std::string out;
  if (RunProgram({"pdfinfo", path}, &out) != 0) return info;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Pages:", 0) == 0) info.pages = std::stoi(line.substr(6));
    if (line.rfind("Page size:", 0) == 0) {
      std::sscanf(line.c_str() + 10, "%lf x %lf", &info.width, &info.height);
    }
  }
  return info;
}

// A PDF file's first page rasterised by pdftoppm at dpi, without antialiasing, into
// png_path; its ink, from row `from` for `rows` rows (all of them for 0).
inline Ink PdfInk(const std::string& pdf_path, const std::string& png_path, int dpi, int from = 0,
                  int rows = 0) {
  std::vector<std::string> args = {"pdftoppm",  "-r", std::to_string(dpi), "-png", "-aa", "no",
                                   "-aaVector", "no", "-singlefile"};
  if (rows > 0) {
    args.insert(args.end(), {"-x", "0", "-y", std::to_string(from), "-W", std::to_string(dpi * 11),
                             "-H", std::to_string(rows)});
  }
  args.insert(args.end(), {pdf_path, png_path.substr(0, png_path.size() - 4)});
  if (RunProgram(args) != 0) return {};
  return ReadPngInk(png_path);
}

}  // namespace rw::test
