// A folder of containers: NNNN.bin, named by resource number.
#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "content/content_container.h"
#include "content/toc_stream.h"
#include "tools/pack/collection.h"
#include "tools/pack/container_build.h"
#include "tools/pack/source_lines.h"

namespace fs = std::filesystem;

namespace {

// Container files by resource number: article numbers are those a table of contents can name.
const NumberedFileRules kContainerFiles = {
    ".bin",
    [](unsigned id) {
      // The base itself is refused because subtracting it would give 0, the number that marks the
      // table of contents in CollectionItem. With the base at 1000, 1000.bin is a bad name and
      // 1001.bin is article 1. The strict bound also keeps the later id - kContentResourceBase
      // from wrapping below zero.
      return id == kTocResourceId ||
             (id > unsigned(kContentResourceBase) && id <= kContentResourceBase + kTocNumberMask);
    },
    [](const fs::path& file) {
      return file.string() + ": not a content container name (1001.bin ... and 32767.bin)";
    },
    [](const fs::path& dir, const fs::path& first, const fs::path& second, unsigned id) {
      return (dir / first).string() + " and " + second.string() +
             ": two containers for the number " + std::to_string(id);
    },
};

// The file of the container with this resource number.
fs::path ContainerPath(const fs::path& dir, unsigned id) {
  // Decimal without padding, so article 7 with resource number 1007 is 1007.bin. Reading and
  // writing both report paths built here, which keeps messages and written names in step.
  return dir / (std::to_string(id) + ".bin");
}

// The tags a container of this resource number carries.
void TagsFor(unsigned id, unsigned* tag1, unsigned* tag2) {
  *tag1 = id == kTocResourceId ? kTocTag1 : id - kContentResourceBase;
  *tag2 = id == kTocResourceId ? kTocTag2 : id - kContentResourceBase;
}

// Every article the table of contents links has its container, and every container is linked.
bool CheckArticlesListed(const fs::path& dir, const Collection& c, std::string* error) {
  // Two sets, so that the comparison can run in both directions. An article linked from several
  // entries is held once in listed.
  std::set<unsigned> listed, present;
  TocEntry e;
  const std::vector<uint8_t>& toc = c.toc.stream;
  for (bool more = TocFirst(toc.data(), toc.size(), &e); more;
       more = TocNext(toc.data(), toc.size(), &e)) {
    // An entry can carry an article id and still be a heading; such an entry does not demand a
    // container.
    if (TocIdIsArticle(e.Id) && !TocIdIsHeading(e.Id)) listed.insert(TocIdNumber(e.Id));
  }
  for (const CollectionItem& item : c.articles) present.insert(item.number);
  // The set is walked in increasing order, so with several containers absent the message names the
  // lowest number.
  for (unsigned n : listed) {
    if (present.count(n) == 0) {
      *error = ContainerPath(dir, ContentResourceId(static_cast<int>(n))).string() +
               ": missing (the table of contents lists article " + std::to_string(n) + ")";
      return false;
    }
  }
  for (const CollectionItem& item : c.articles) {
    if (listed.count(item.number) == 0) {
      *error = ContainerPath(dir, item.resource_id).string() + ": extra container (article " +
               std::to_string(item.number) + " is not listed in the table of contents)";
      return false;
    }
  }
  return true;
}

}  // namespace

// Lists and checks the names first, then opens the containers one by one, and compares with the
// table of contents last. A failure after the listing can leave *c partly filled, so callers must
// use it only after true.
bool ReadCollectionContainers(const fs::path& dir, Collection* c, std::string* error) {
  std::map<unsigned, fs::path> files;
  if (!ListNumberedFiles(dir, kContainerFiles, &files, error)) return false;
  // Checked before any container is opened. Without it the loop would finish without assigning
  // c->toc, and the caller's old value would be compared with the articles.
  if (files.count(kTocResourceId) == 0) {
    *error = ContainerPath(dir, kTocResourceId).string() + ": the table of contents is missing";
    return false;
  }
  c->articles.clear();
  // The map runs in increasing resource number, which gives c->articles the increasing order that
  // Collection promises without a sort.
  for (const auto& [id, path] : files) {
    std::string bytes, why;
    if (!ReadWholeFile(path, &bytes, &why)) {
      *error = ReadFileError(path, why);
      return false;
    }
    const std::vector<uint8_t> container(bytes.begin(), bytes.end());
    CollectionItem item{id == kTocResourceId ? 0 : id - kContentResourceBase, id, {}};
    // Must come before the header words are read below: it refuses containers too short to hold
    // them, so the reads at offsets 2, 4 and 6 stay inside the vector.
    if (!OpenContainer(container, &item.stream, error)) {
      *error = path.string() + ": " + *error;
      return false;
    }
    unsigned tag1, tag2;
    TagsFor(id, &tag1, &tag2);
    // The tags repeat what the name says, so a container renamed to another number is caught here:
    // article 5's bytes under 1006.bin carry 5 where 6 is expected.
    const unsigned got1 = ReadBigEndianWord(container.data() + 2);
    const unsigned got2 = ReadBigEndianWord(container.data() + 4);
    if (got1 != tag1 || got2 != tag2) {
      *error = path.string() + ": tags " + std::to_string(got1) + " and " + std::to_string(got2) +
               " do not match the name (its tags are " + std::to_string(tag1) + " and " +
               std::to_string(tag2) + ")";
      return false;
    }
    // Kept so that the statistics report the size stored in the container instead of compressing
    // again. It cannot be 0 here, since OpenContainer refuses that length, so 0 stays free to mean
    // "read from source".
    item.compressed_length = ReadBigEndianWord(container.data() + 6);
    if (id == kTocResourceId)
      c->toc = std::move(item);
    else
      c->articles.push_back(std::move(item));
  }
  return CheckArticlesListed(dir, *c, error);
}

// Builds every container in memory before the first write, so a stream that cannot be packed
// leaves the output files untouched.
bool WriteCollectionContainers(const Collection& c, const fs::path& out, std::string* error) {
  std::vector<PendingFile> files;
  auto add = [&](const CollectionItem& item) {
    unsigned tag1, tag2;
    TagsFor(item.resource_id, &tag1, &tag2);
    std::vector<uint8_t> container;
    if (!BuildContainer(item.stream, tag1, tag2, &container, error)) {
      *error = (item.number == 0 ? std::string("table of contents")
                                 : "article " + std::to_string(item.number)) +
               ": " + *error;
      return false;
    }
    const fs::path path = ContainerPath(out, item.resource_id);
    std::string old;
    const std::string bytes(container.begin(), container.end());
    // A file that cannot be read, usually because it does not exist yet, counts as changed. Equal
    // bytes leave the file out of the list, which keeps its modification time.
    if (!ReadWholeFile(path, &old) || old != bytes) files.push_back(PendingFile{path, bytes});
    return true;
  };
  for (const CollectionItem& item : c.articles) {
    if (!add(item)) return false;
  }
  if (!add(c.toc)) return false;
  std::error_code ec;
  // The result is not looked at: when the folder could not be made, the files are still pending
  // and WriteFilesAtomically reports the reason.
  fs::create_directories(out, ec);
  return WriteFilesAtomically(files, error);
}
