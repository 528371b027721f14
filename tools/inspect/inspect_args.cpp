// Parsing orvantis-inspect's arguments: a command, an article number and named options, each
// checked before anything is laid out or drawn.
#include "tools/inspect/inspect_args.h"

#include "tools/inspect/find_args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "content/content_container.h"

namespace {

// Accepts a decimal number only if the whole text is used up and the value lies in low to high,
// both included. `*out` is left alone on failure, so a default already stored there stays.
bool ParseNumber(const char* text, long low, long high, int* out) {
  // strtol reads an empty text as 0 and stops at its end, which the checks below would take for a
  // valid zero.
  if (text == nullptr || *text == 0) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old value would make a
  // good number fail.
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != 0 || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

// Returns false every time, so that a caller can store the message and leave in one statement.
bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// "7,3,12": article numbers separated by commas.
bool ParseList(const char* text, std::vector<int>* out) {
  std::string all = text;
  size_t start = 0;
  for (;;) {
    // Without a further comma the item runs to the end of the text. An empty item, as in "7,,3" or
    // after a trailing comma, fails in ParseNumber. Items before a bad one have already been added
    // to `out`.
    size_t comma = all.find(',', start);
    std::string item = all.substr(start, comma == std::string::npos ? comma : comma - start);
    int n = 0;
    if (!ParseNumber(item.c_str(), 1, kInspectMaxArticleNumber, &n)) return false;
    out->push_back(n);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// The outline's operations, each with its values. Sets *taken to the arguments used, or 0 when
// `name` is no operation; false with the error for a bad value.
bool ParseOperation(int argc, const char* const* argv, int i, int max_side,
                    std::vector<OutlineOperation>* ops, int* taken, std::string* error) {
  std::string name = argv[i];
  using Kind = OutlineOperation::Kind;
  // One row per operation: how many values it takes and the inclusive range that applies to each
  // of them. `range` is the wording of that range for the error message and has to be kept in step
  // with low and high.
  struct Form {
    const char* name;
    Kind kind;
    int values;
    long low, high;
    const char* range;
  };
  // Named rather than built in place because the --resize row keeps a pointer into it, which must
  // stay valid while `forms` is in use.
  const std::string side = "1 to " + std::to_string(max_side);
  const Form forms[] = {
      {"--reveal", Kind::kReveal, 1, 0, kInspectMaxArticleNumber, "0 to 16383"},
      {"--tap", Kind::kTap, 2, -32768, 32767, "-32768 to 32767"},
      {"--scroll", Kind::kScroll, 1, -65535, 65535, "-65535 to 65535"},
      {"--resize", Kind::kResize, 2, 1, max_side, side.c_str()},
  };
  *taken = 0;
  for (const Form& f : forms) {
    if (name != f.name) continue;
    // The last value sits at i + f.values, which must be below argc. With argc 6 and --tap at 4,
    // values would be needed at 5 and 6, so this reports an error.
    if (i + f.values >= argc) return Fail(error, "missing value for " + name);
    OutlineOperation op{f.kind, 0, 0};
    // Lets the loop fill a, then b. An operation with one value leaves b at 0.
    int* values[2] = {&op.a, &op.b};
    for (int k = 0; k < f.values; ++k) {
      // Values are taken by position, so a negative one such as "--scroll -40" is not mistaken for
      // an option.
      if (!ParseNumber(argv[i + 1 + k], f.low, f.high, values[k]))
        return Fail(error, name + " takes " + (f.values == 2 ? "numbers" : "a number") + " from " +
                               f.range);
    }
    // Operations are kept in command-line order, and repeats are kept too.
    ops->push_back(op);
    *taken = 1 + f.values;
    return true;
  }
  // Not an operation: *taken is still 0, which tells the caller to try the name as an ordinary
  // option.
  return true;
}

// find TEXT [--match-case] [--from ARTICLE[:OFFSET]] [--count N]
bool ParseFindArgs(int argc, const char* const* argv, InspectOptions* options, std::string* error) {
  options->command = InspectOptions::Command::kFind;
  if (argc < 3) return Fail(error, "missing TEXT");
  // The third argument is the search text whatever it looks like, even if it begins with dashes;
  // options start after it.
  if (!ParseSearchText(argv[2], &options->text, error)) return false;
  for (int i = 3; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--match-case") {
      options->match_case = true;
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
    // With no colon, substr takes the whole value as the article number.
    const std::string article = value.substr(0, colon);
    if (!ParseNumber(article.c_str(), 1, kArticleCount, &options->from_article))
      return Fail(error, "--from must be ARTICLE (1 to " + std::to_string(kArticleCount) +
                             ") or ARTICLE:OFFSET");
    // Clears the offset of an earlier --from, so that "--from 12:300 --from 20" starts article 20
    // at 0.
    options->from_offset = 0;
    // "12:300" means offset 300 in article 12. A colon with nothing after it is an error, since
    // ParseNumber refuses empty text.
    if (colon != std::string::npos &&
        !ParseNumber(value.c_str() + colon + 1, 0, 65535, &options->from_offset))
      return Fail(error, "--from: OFFSET must be a number from 0 to 65535");
  }
  return true;
}

}  // namespace

const char* InspectUsage() {
  // Static because the returned pointer refers to its buffer; it is built on the first call, as
  // the article count has to be put into the text.
  static const std::string kUsage =
      "usage: orvantis-inspect layout ARTICLE --width W --height H [--font-size N] "
      "[--face NAME]\n"
      "       orvantis-inspect draw ARTICLE --width W --height H [--font-size N] "
      "[--face NAME] [--top N] --png FILE\n"
      "       orvantis-inspect outline --width W --height H [--font-size N] [--face NAME]\n"
      "           [--bookmarks 7,3,12] [--reveal N | --tap X Y | --scroll D | --resize W H]...\n"
      "       orvantis-inspect draw --outline (the outline's options) --png FILE\n"
      "       orvantis-inspect find TEXT [--match-case] [--from ARTICLE[:OFFSET]] "
      "[--count N]\n"
      "       orvantis-inspect --help | --version\n"
      "ARTICLE is 1 to " +
      std::to_string(kArticleCount) +
      "; --face FixedTest uses the metric-only test face.\n"
      "--zoom N draws at N times the detail (the PNG N times the size) and lays out the same.\n"
      "find prints ARTICLE OFFSET TOPLINE per hit, or Not Found; TEXT is Latin-1, \\xHH "
      "for any byte.\n";
  return kUsage.c_str();
}

// Resets the options, settles the command and its subject, reads the named options in any order,
// then checks what depends on several of them. After a failure the options may be partly filled,
// so use them only when this returns true.
bool ParseInspectArgs(int argc, const char* const* argv, InspectOptions* options,
                      std::string* error) {
  *options = InspectOptions{};
  if (argc < 2) return Fail(error, "missing command (layout, draw, outline or find)");
  std::string command = argv[1];
  // The find command has its own options and needs no width or height, so it leaves before the
  // checks below.
  if (command == "find") return ParseFindArgs(argc, argv, options, error);
  if (command == "layout") {
    options->command = InspectOptions::Command::kLayout;
  } else if (command == "draw") {
    options->command = InspectOptions::Command::kDraw;
  } else if (command == "outline") {
    options->command = InspectOptions::Command::kOutline;
    options->outline = true;
  } else {
    return Fail(error, "unknown command '" + command + "' (layout, draw, outline or find)");
  }
  bool draw = options->command == InspectOptions::Command::kDraw;
  int first = 2;
  // Recognised only directly after "draw". It takes the place of the article number, so options
  // start at 3 in both forms of draw, but at 2 for the outline command.
  if (draw && argc >= 3 && std::strcmp(argv[2], "--outline") == 0) {
    options->outline = true;
    first = 3;
  } else if (!options->outline) {
    if (argc < 3) return Fail(error, "missing article number");
    if (!ParseNumber(argv[2], 1, kArticleCount, &options->article))
      return Fail(error, std::string("article '") + argv[2] + "' is not a number from 1 to " +
                             std::to_string(kArticleCount));
    first = 3;
  }

  bool have_width = false, have_height = false;
  // Drawing has its own limit on the sides, separate from that of a plain layout.
  int max_side = draw ? kInspectMaxDrawSide : kInspectMaxLayoutSide;
  std::string side = " from 1 to " + std::to_string(max_side);
  for (int i = first; i < argc; ++i) {
    std::string name = argv[i];
    if (options->outline) {
      int taken = 0;
      if (!ParseOperation(argc, argv, i, kInspectMaxLayoutSide, &options->operations, &taken,
                          error))
        return false;
      if (taken != 0) {
        // The loop adds one more itself: "--tap 10 20" takes 3 arguments, so i moves by 2 here and
        // by 1 at the next round.
        i += taken - 1;
        continue;
      }
    }
    // Some options depend on the command: --png needs draw, --top needs draw with an article,
    // --bookmarks needs an outline. Elsewhere they are reported as unknown, before a missing value
    // is looked for.
    bool known = name == "--width" || name == "--height" || name == "--font-size" ||
                 name == "--face" || name == "--zoom" || (draw && name == "--png") ||
                 (draw && !options->outline && name == "--top") ||
                 (options->outline && name == "--bookmarks");
    if (!known) return Fail(error, "unknown option '" + name + "'");
    if (i + 1 >= argc) return Fail(error, "missing value for " + name);
    const char* value = argv[++i];
    if (name == "--width") {
      if (!ParseNumber(value, 1, max_side, &options->width))
        return Fail(error, "--width must be a number" + side);
      have_width = true;
    } else if (name == "--height") {
      if (!ParseNumber(value, 1, max_side, &options->height))
        return Fail(error, "--height must be a number" + side);
      have_height = true;
    } else if (name == "--zoom") {
      if (!ParseNumber(value, 1, kInspectMaxZoom, &options->zoom))
        return Fail(error, "--zoom must be a number from 1 to " + std::to_string(kInspectMaxZoom));
    } else if (name == "--font-size") {
      if (!ParseNumber(value, -1000, 1000, &options->font_size))
        return Fail(error, "--font-size must be a number from -1000 to 1000");
    } else if (name == "--face") {
      size_t n = std::strlen(value);
      bool ascii = true;
      // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
      // the comparison.
      for (size_t k = 0; k < n; ++k) ascii = ascii && static_cast<unsigned char>(value[k]) < 0x80;
      if (n == 0 || n > 31 || !ascii)
        return Fail(error, "--face must be a name of 1 to 31 ASCII characters");
      options->face = value;
    } else if (name == "--bookmarks") {
      // A second --bookmarks replaces the first list, unlike the operations, which add up.
      options->bookmarks.clear();
      if (!ParseList(value, &options->bookmarks))
        return Fail(error, "--bookmarks takes article numbers from 1 to 16383, as in 7,3,12");
    } else if (name == "--top") {
      if (!ParseNumber(value, 0, 65535, &options->top))
        return Fail(error, "--top must be a number from 0 to 65535");
    } else {
      // Only --png is left here, since `known` has ruled out all other names. A new option needs
      // its own branch above, or its value would be stored as the file name.
      if (*value == 0) return Fail(error, "--png needs a file name");
      options->png = value;
    }
  }
  // Checked after the loop because the options may come in any order.
  if (!have_width) return Fail(error, "missing --width");
  if (!have_height) return Fail(error, "missing --height");
  if (draw && options->png.empty()) return Fail(error, "missing --png");
  // The picture at the zoom is held in memory with its fine layer: no more pixels than the
  // largest picture at zoom 1.
  const long long across = static_cast<long long>(options->width) * options->zoom;
  const long long down = static_cast<long long>(options->height) * options->zoom;
  // Compares the total number of pixels, not each side: at zoom 2 a square picture may have sides
  // of half the limit, while a wide, low one may go beyond the limit in width. The products are
  // formed in long long so that they do not overflow int. Layouts without a picture skip this
  // check.
  if (draw && across * down > static_cast<long long>(kInspectMaxDrawSide) * kInspectMaxDrawSide)
    return Fail(error, "--zoom " + std::to_string(options->zoom) + " makes a picture of " +
                           std::to_string(across) + "x" + std::to_string(down) +
                           " pixels; it may have at most " + std::to_string(kInspectMaxDrawSide) +
                           "x" + std::to_string(kInspectMaxDrawSide) + " in all");
  return true;
}
