// A collection's source folder: toc.txt and articles/NNN.txt. The set of article files and the
// article links of the table of contents must agree.
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "content/content_container.h"
#include "content/toc_stream.h"
#include "tools/pack/article_source.h"
#include "tools/pack/collection.h"
#include "tools/pack/source_lines.h"
#include "tools/pack/toc_source.h"

namespace fs = std::filesystem;

namespace {

std::string ArticleFileName(unsigned n) {
  // Room for the largest 32-bit number: ten digits, ".txt" and the closing zero take 15 bytes.
  char name[16];
  // Three digits is a minimum width, not a limit: 7 gives 007.txt and 1234 gives 1234.txt.
  std::snprintf(name, sizeof name, "%03u.txt", n);
  return name;
}

// Article files by number.
const NumberedFileRules kArticleFiles = {
    ".txt",
    [](unsigned n) { return n >= 1 && n <= kTocNumberMask; },
    [](const fs::path& file) {
      return file.string() +
             ": extra file in the articles folder (names are 001.txt, 002.txt, ...)";
    },
    [](const fs::path& dir, const fs::path&, const fs::path& second, unsigned n) {
      // ListNumberedFiles passes the two names sorted. For 001.txt and 1.txt the second is 1.txt,
      // so the message points at the unpadded name.
      return (dir / second).string() + ": article " + std::to_string(n) + " has two files";
    },
};

}  // namespace

// Parses toc.txt first, since its links decide which article files must exist. The two sets are
// compared before any article is read, so a missing or extra file is reported ahead of errors
// inside articles.
bool ReadCollectionSource(const fs::path& dir, Collection* c, std::string* error) {
  const fs::path toc_path = dir / "toc.txt";
  std::string text, why;
  if (!ReadWholeFile(toc_path, &text, &why)) {
    *error = ReadFileError(toc_path, why);
    return false;
  }
  std::vector<TocSourceEntry> entries;
  // compressed_length stays 0 here and for the articles below, which tells the statistics to
  // compress the stream themselves.
  c->toc = CollectionItem{0, kTocResourceId, {}};
  if (!ParseTocSource(text, toc_path.string(), &entries, &c->toc.stream, error)) return false;

  std::map<unsigned, fs::path> files;
  if (!ListNumberedFiles(dir / "articles", kArticleFiles, &files, error)) return false;
  std::map<unsigned, int> listed;  // article -> toc line
  for (const TocSourceEntry& e : entries) {
    // emplace keeps the first line for an article linked more than once, so a missing file is
    // reported at its first link. Headings need no file.
    if (TocIdIsArticle(e.id) && !TocIdIsHeading(e.id)) listed.emplace(TocIdNumber(e.id), e.line);
  }
  for (const auto& [n, line] : listed) {
    if (files.count(n) == 0) {
      *error = SourceError(toc_path.string(), line,
                           "missing article file articles/" + ArticleFileName(n));
      return false;
    }
  }
  for (const auto& [n, path] : files) {
    if (listed.count(n) == 0) {
      *error = path.string() + ": extra article file (article " + std::to_string(n) +
               " is not listed in toc.txt)";
      return false;
    }
  }
  c->articles.clear();
  for (const auto& [n, path] : files) {
    // text is reused between articles; ReadWholeFile clears it before filling it.
    if (!ReadWholeFile(path, &text, &why)) {
      *error = ReadFileError(path, why);
      return false;
    }
    CollectionItem item{n, ContentResourceId(static_cast<int>(n)), {}};
    // The parser's message already names file and line, so no path is put in front of it.
    if (!ParseArticleSource(text, path.string(), &item.stream, error)) return false;
    c->articles.push_back(std::move(item));
  }
  return true;
}

bool WriteCollectionSource(const Collection& c, const fs::path& out, std::string* error) {
  // Each container's source is read back as pack reads it, so that what is written packs again;
  // a refusal names the container.
  auto refuse = [error](const CollectionItem& item, const std::string& why) {
    *error = std::to_string(item.resource_id) + ".bin: " + why;
    return false;
  };
  std::vector<PendingFile> files;
  std::set<fs::path> article_files;
  std::string source, why;
  std::vector<uint8_t> again;
  for (const CollectionItem& item : c.articles) {
    // The relative name serves twice: in the parser's messages and, joined to the output folder,
    // as the place to write.
    const std::string name = "articles/" + ArticleFileName(item.number);
    if (!WriteArticleSource(item.stream, &source, &why)) return refuse(item, why);
    if (!ParseArticleSource(source, name, &again, &why)) {
      return refuse(item, "would not pack again (" + why + ")");
    }
    // Parsing without an error is not enough: a source could be valid and still give a different
    // stream, so the bytes are compared too.
    if (again != item.stream) return refuse(item, "its source would pack to other bytes");
    files.push_back(PendingFile{out / name, source});
    article_files.insert(out / name);
  }
  std::vector<TocSourceEntry> entries;
  if (!WriteTocSource(c.toc.stream, &source, &why)) return refuse(c.toc, why);
  if (!ParseTocSource(source, "toc.txt", &entries, &again, &why)) {
    return refuse(c.toc, "would not pack again (" + why + ")");
  }
  if (again != c.toc.stream) return refuse(c.toc, "its source would pack to other bytes");
  files.push_back(PendingFile{out / "toc.txt", source});
  // An article file left from another collection would make the folder one that pack refuses.
  std::error_code ec;
  // When the folder does not exist yet, the error code makes the iterator equal to the end and the
  // loop is skipped, so unpacking into a new place works.
  for (const fs::directory_entry& entry : fs::directory_iterator(out / "articles", ec)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".txt") continue;
    // Compared by path and not by number: a leftover 1.txt is refused even when article 1 is being
    // written as 001.txt, because pack would then find two files for one article.
    if (article_files.count(p) == 0) {
      *error = p.string() + ": an article file that is not part of this collection (unpack into " +
               "an empty folder)";
      return false;
    }
  }
  // Reached only after every source has been read back and the folder checked, so a refusal above
  // changes nothing on disk.
  return WriteFilesAtomically(files, error);
}
