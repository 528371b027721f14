// The command line of orvantis-inspect, parsed into a plain record. Pure: no device layer, so
// the parser is tested on its own.
#pragma once

#include <string>
#include <vector>

// One operation applied to the outline, in the order given.
struct OutlineOperation {
  enum class Kind { kReveal, kTap, kScroll, kResize } kind = Kind::kReveal;
  int a = 0;  // the article, x, the rows, or the width
  int b = 0;  // y, or the height
};

struct InspectOptions {
  enum class Command { kLayout, kDraw, kOutline, kFind } command = Command::kLayout;
  bool outline = false;        // the outline of the table of contents instead of an article
  std::vector<int> bookmarks;  // outline: the Bookmarks section's articles, in this order
  std::vector<OutlineOperation> operations;
  int article = 0;
  int width = 0;
  int height = 0;
  int font_size = 0;  // 0: the default height, as the reader starts with
  std::string face;   // empty: the default face; "FixedTest": the metric-only test face
  int zoom = 1;       // the detail drawing has (the desktop window's zoom); layout is the same
  int top = 0;        // draw: the top row asked for, before the draw's own range check
  std::string png;    // draw: the file written
  // find: the 8-bit search text, the case rule, where the search starts (an article and the
  // offset of the match shown there, 0 for none) and how many hits are looked for in a row.
  std::string text;
  bool match_case = false;
  int from_article = 1;
  int from_offset = 0;
  int count = 1;
};

constexpr int kInspectMaxArticleNumber = 16383;  // what an id word's 14 bits can hold
constexpr int kInspectMaxLayoutSide = 32767;     // view coordinates are 16-bit
constexpr int kInspectMaxDrawSide = 8192;        // the picture is held in memory
constexpr int kInspectMaxZoom = 8;

// The tool's exit codes.
enum InspectExit {
  kInspectOk = 0,
  kInspectFailed = 1,        // the article or outline could not be loaded, laid out or written
  kInspectBadArguments = 2,  // with a one-line message
};

// false with a one-line message (no line feed) for bad arguments; argv[0] is skipped.
bool ParseInspectArgs(int argc, const char* const* argv, InspectOptions* options,
                      std::string* error);

const char* InspectUsage();  // several lines, ending in a line feed
