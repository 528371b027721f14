// Parsing orvantis-inspect's arguments: a command, an article number and named options, each
// checked before anything is laid out or drawn.
#include "tools/inspect/inspect_args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseNumber(const char* text, long low, long high, int* out) {
  if (text == nullptr || *text == 0) return false;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != 0 || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

}  // namespace

const char* InspectUsage() {
  return "usage: orvantis-inspect layout ARTICLE --width W --height H [--font-size N] "
         "[--face NAME]\n"
         "       orvantis-inspect draw ARTICLE --width W --height H [--font-size N] "
         "[--face NAME] [--top N] --png FILE\n"
         "ARTICLE is 1 to 235; --face FixedTest uses the metric-only test face.\n";
}

bool ParseInspectArgs(int argc, const char* const* argv, InspectOptions* options,
                      std::string* error) {
  *options = InspectOptions{};
  if (argc < 2) return Fail(error, "missing command (layout or draw)");
  std::string command = argv[1];
  if (command == "layout") {
    options->command = InspectOptions::Command::kLayout;
  } else if (command == "draw") {
    options->command = InspectOptions::Command::kDraw;
  } else {
    return Fail(error, "unknown command '" + command + "' (layout or draw)");
  }
  bool draw = options->command == InspectOptions::Command::kDraw;
  if (argc < 3) return Fail(error, "missing article number");
  if (!ParseNumber(argv[2], 1, InspectArticleCount, &options->article))
    return Fail(error, std::string("article '") + argv[2] + "' is not a number from 1 to 235");

  bool haveWidth = false, haveHeight = false;
  int maxSide = draw ? InspectMaxDrawSide : InspectMaxLayoutSide;
  std::string side = " from 1 to " + std::to_string(maxSide);
  for (int i = 3; i < argc; ++i) {
    std::string name = argv[i];
    bool known = name == "--width" || name == "--height" || name == "--font-size" ||
                 name == "--face" || (draw && (name == "--top" || name == "--png"));
    if (!known) return Fail(error, "unknown option '" + name + "'");
    if (i + 1 >= argc) return Fail(error, "missing value for " + name);
    const char* value = argv[++i];
    if (name == "--width") {
      if (!ParseNumber(value, 1, maxSide, &options->width))
        return Fail(error, "--width must be a number" + side);
      haveWidth = true;
    } else if (name == "--height") {
      if (!ParseNumber(value, 1, maxSide, &options->height))
        return Fail(error, "--height must be a number" + side);
      haveHeight = true;
    } else if (name == "--font-size") {
      if (!ParseNumber(value, -1000, 1000, &options->fontSize))
        return Fail(error, "--font-size must be a number from -1000 to 1000");
    } else if (name == "--face") {
      size_t n = std::strlen(value);
      bool ascii = true;
      for (size_t k = 0; k < n; ++k) ascii = ascii && static_cast<unsigned char>(value[k]) < 0x80;
      if (n == 0 || n > 31 || !ascii)
        return Fail(error, "--face must be a name of 1 to 31 ASCII characters");
      options->face = value;
    } else if (name == "--top") {
      if (!ParseNumber(value, 0, 65535, &options->top))
        return Fail(error, "--top must be a number from 0 to 65535");
    } else {
      if (*value == 0) return Fail(error, "--png needs a file name");
      options->png = value;
    }
  }
  if (!haveWidth) return Fail(error, "missing --width");
  if (!haveHeight) return Fail(error, "missing --height");
  if (draw && options->png.empty()) return Fail(error, "missing --png");
  return true;
}
