// Parsing orvantis-inspect's arguments: a command, an article number and named options, each
// checked before anything is laid out or drawn.
#include "tools/inspect/inspect_args.h"

#include "tools/inspect/find_args.h"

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

// find TEXT [--match-case] [--from ARTICLE[:OFFSET]] [--count N]
bool ParseFindArgs(int argc, const char* const* argv, InspectOptions* options, std::string* error) {
  options->command = InspectOptions::Command::kFind;
  if (argc < 3) return Fail(error, "missing TEXT");
  if (!ParseSearchText(argv[2], &options->text, error)) return false;
  for (int i = 3; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--match-case") {
      options->matchCase = true;
      continue;
    }
    if (name != "--from" && name != "--count") return Fail(error, "unknown option '" + name + "'");
    if (i + 1 >= argc) return Fail(error, "missing value for " + name);
    std::string value = argv[++i];
    if (name == "--count") {
      if (!ParseNumber(value.c_str(), 1, 100000, &options->count))
        return Fail(error, "--count must be a number from 1 to 100000");
      continue;
    }
    const size_t colon = value.find(':');
    const std::string article = value.substr(0, colon);
    if (!ParseNumber(article.c_str(), 1, InspectArticleCount, &options->fromArticle))
      return Fail(error, "--from must be ARTICLE (1 to 235) or ARTICLE:OFFSET");
    options->fromOffset = 0;
    if (colon != std::string::npos &&
        !ParseNumber(value.c_str() + colon + 1, 0, 65535, &options->fromOffset))
      return Fail(error, "--from: OFFSET must be a number from 0 to 65535");
  }
  return true;
}

}  // namespace

const char* InspectUsage() {
  return "usage: orvantis-inspect layout ARTICLE --width W --height H [--font-size N] "
         "[--face NAME]\n"
         "       orvantis-inspect draw ARTICLE --width W --height H [--font-size N] "
         "[--face NAME] [--top N] --png FILE\n"
         "       orvantis-inspect find TEXT [--match-case] [--from ARTICLE[:OFFSET]] "
         "[--count N]\n"
         "ARTICLE is 1 to 235; --face FixedTest uses the metric-only test face.\n"
         "find prints ARTICLE OFFSET TOPLINE per hit, or Not Found; TEXT is Latin-1, \\xHH "
         "for any byte.\n";
}

bool ParseInspectArgs(int argc, const char* const* argv, InspectOptions* options,
                      std::string* error) {
  *options = InspectOptions{};
  if (argc < 2) return Fail(error, "missing command (layout, draw or find)");
  std::string command = argv[1];
  if (command == "find") return ParseFindArgs(argc, argv, options, error);
  if (command == "layout") {
    options->command = InspectOptions::Command::kLayout;
  } else if (command == "draw") {
    options->command = InspectOptions::Command::kDraw;
  } else {
    return Fail(error, "unknown command '" + command + "' (layout, draw or find)");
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
