// orvantis-generate: writes the generated part of the sample collection. The first section,
// about the reader itself, is written by hand (articles 1 to kHandWritten); this program reads
// their titles, then writes toc.txt and every other article file. The same input always gives
// the same files. Usage: orvantis-generate COLLECTION_DIR [OUT_DIR]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/toc_stream.h"
#include "tools/generator/article_writer.h"
#include "tools/pack/article_source.h"
#include "tools/pack/collection.h"
#include "tools/pack/toc_source.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHandWritten = 13;
// Total number of articles, hand-written ones included. The last heading of the plan takes
// whatever is left, so numbering ends at 235 as long as the headings before it use no more than
// the 222 articles from 14 on.
constexpr int kArticles = 235;

// The hand-written section: its sub-headings and where they start.
struct HandNode {
  int level;
  const char* heading;  // nullptr: an article link
  // Read for article links only; heading rows carry 0 here.
  int article;
};
// Rows are in table-of-contents order, and main adds them in that order. The highest article
// number must equal kHandWritten, because generated articles are numbered from kHandWritten + 1.
const HandNode kHandSection[] = {
    {2, nullptr, 1},
    {2, nullptr, 2},
    {2, nullptr, 3},
    {2, nullptr, 4},
    {2, "Finding your way", 0},
    {3, nullptr, 5},
    {3, nullptr, 6},
    {3, nullptr, 7},
    {2, "Making it yours", 0},
    {3, nullptr, 8},
    {3, nullptr, 9},
    {3, nullptr, 10},
    {3, nullptr, 11},
    {2, "Your own collection", 0},
    {3, nullptr, 12},
    {3, nullptr, 13},
};

// Collects the table of contents as a run of records: a two-byte id, style, level, then the title
// ended by a zero byte. `position` counts headings and articles alike, since a heading's id is
// derived from its place in that run.
struct Toc {
  std::vector<uint8_t> stream;
  unsigned position = 0;
  void Add(unsigned id, uint8_t style, int level, const std::string& title) {
    ++position;
    // Low byte first; bits above the sixteenth are dropped. A zero byte inside the title would end
    // the record early.
    stream.push_back(static_cast<uint8_t>(id));
    stream.push_back(static_cast<uint8_t>(id >> 8));
    stream.push_back(style);
    stream.push_back(static_cast<uint8_t>(level));
    stream.insert(stream.end(), title.begin(), title.end());
    stream.push_back(0);
  }
  void Heading(int level, const std::string& title) {
    // Add raises `position` itself, so the heading about to be written stands at position + 1; the
    // very first one is at 1.
    Add(TocHeadingIdAt(position + 1), level == 1 ? kTocTopHeadingStyle : kTocDefaultStyle, level,
        title);
  }
  void Article(int level, int n, const std::string& title) {
    // The number shares the id with a flag bit, so n has to stay below that bit to survive the OR.
    Add(kTocArticleBit | static_cast<unsigned>(n), kTocDefaultStyle, level, title);
  }
};

// The title of a hand-written article: the text of its first paragraph.
bool HandTitle(const fs::path& dir, int n, std::string* title, std::string* error) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.txt", n);
  const fs::path path = dir / "articles" / name;
  std::string text;
  // The stream opens with a style and a parameter byte, then the zero-terminated text, which is
  // why the title is read from offset 2.
  std::vector<uint8_t> stream;
  if (!ReadWholeFile(path, &text) || !ParseArticleSource(text, path.string(), &stream, error)) {
    // A failed read leaves the error empty, while a parse failure brings its own message, which is
    // kept.
    if (error->empty()) *error = path.string() + ": cannot read";
    return false;
  }
  *title = reinterpret_cast<const char*>(stream.data() + 2);
  return true;
}

// The shape depends on the number alone; only normal articles draw from `r`, for their size. The
// target is a lower bound: WriteArticle adds whole blocks until the stream reaches it, so the
// result can run over.
ArticleShape ShapeOf(int n, size_t* target, Rng* r) {
  // Must come before the next test, which 100 also meets (3 * 31 + 7); otherwise the almanac would
  // turn into a short article.
  if (n == 100) {
    *target = 28000;
    return ArticleShape::kAlmanac;
  }
  // Among the generated numbers this picks 38, 69, 131, 162, 193 and 224. WriteArticle does not
  // look at the target for short articles.
  if (n % 31 == 7) {
    *target = 0;
    return ArticleShape::kShort;
  }
  *target = static_cast<size_t>(n % 17 == 3 ? r->Between(11000, 18000) : r->Between(900, 8500));
  return ArticleShape::kNormal;
}

}  // namespace

// Everything is built in memory and handed over in one call at the end, so an error on the way
// returns before any file is written. Exit code 2 means wrong usage, 1 a failure.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: orvantis-generate COLLECTION_DIR [OUT_DIR]\n");
    return 2;
  }
  const fs::path in = argv[1];
  // Without OUT_DIR the results go into the collection itself; hand-written titles are read from
  // `in` either way.
  const fs::path out = argc == 3 ? fs::path(argv[2]) : in;
  std::string error;
  Toc toc;
  toc.Heading(1, "Using the reader");
  for (const HandNode& node : kHandSection) {
    std::string title;
    if (node.heading != nullptr) {
      toc.Heading(node.level, node.heading);
    } else if (HandTitle(in, node.article, &title, &error)) {
      toc.Article(node.level, node.article, title);
    } else {
      std::fprintf(stderr, "orvantis-generate: %s\n", error.c_str());
      return 1;
    }
  }

  std::vector<PendingFile> files;
  std::vector<std::string> used;
  int next = kHandWritten + 1;
  const auto& sections = GeneratedSections();
  for (size_t s = 0; s < sections.size(); ++s) {
    const SectionPlan& plan = sections[s];
    toc.Heading(1, plan.title);
    for (size_t k = 0; k < plan.nodes.size(); ++k) {
      const PlanNode& node = plan.nodes[k];
      toc.Heading(node.level, node.topic.heading);
      // The last heading of all takes the articles that are left.
      const bool last_of_all = s + 1 == sections.size() && k + 1 == plan.nodes.size();
      // If the last heading is reached with next at 230, it gets 235 - 230 + 1 = 6 articles,
      // whatever its own count says.
      const int count = last_of_all ? kArticles - next + 1 : node.articles;
      for (int i = 0; i < count; ++i, ++next) {
        // Each article has its own generator, seeded by its number, so a change in how much one
        // article draws does not shift the sequence of the next.
        Rng rng(0x0A57'1C1E'0000'0000ull + static_cast<uint64_t>(next));
        const ProseContext c{&rng, plan.theme, &node.topic};
        std::string title = ArticleTitle(c);
        // Every retry uses up numbers from the same generator that later feeds the size and the
        // body, so the text of an article also depends on which titles were taken before it.
        for (int tries = 0; tries < 20 && std::find(used.begin(), used.end(), title) != used.end();
             ++tries) {
          title = ArticleTitle(c);
        }
        if (std::find(used.begin(), used.end(), title) != used.end()) title += ", Again";
        used.push_back(title);
        toc.Article(node.level + 1, next, title);
        size_t target;
        const ArticleShape shape = ShapeOf(next, &target, &rng);
        const std::vector<uint8_t> stream = WriteArticle(c, title, shape, target);
        std::string source;
        if (!WriteArticleSource(stream, &source, &error)) {
          std::fprintf(stderr, "orvantis-generate: article %d: %s\n", next, error.c_str());
          return 1;
        }
        char name[16];
        std::snprintf(name, sizeof name, "%03d.txt", next);
        files.push_back(PendingFile{out / "articles" / name, source});
      }
    }
  }
  // The end mark follows the last entry, so nothing may be added to `toc` after this.
  toc.stream.insert(toc.stream.end(), kTocEndSize, 0);
  std::string source;
  if (!WriteTocSource(toc.stream, &source, &error)) {
    std::fprintf(stderr, "orvantis-generate: table of contents: %s\n", error.c_str());
    return 1;
  }
  files.push_back(PendingFile{out / "toc.txt", source});
  if (!WriteFilesAtomically(files, &error)) {
    std::fprintf(stderr, "orvantis-generate: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
