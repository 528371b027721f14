// A folder of containers: NNNN.bin, named by resource number.
#include <algorithm>
#include <map>
#include <system_error>

#include "content/content_container.h"
#include "tools/pack/collection.h"
#include "tools/pack/container_build.h"
#include "tools/pack/source_lines.h"

namespace fs = std::filesystem;

bool ReadCollectionContainers(const fs::path& dir, Collection* c, std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    *error = dir.string() + ": " + ec.message();
    return false;
  }
  std::map<unsigned, fs::path> files;
  for (const fs::directory_entry& entry : it) {
    const fs::path& p = entry.path();
    unsigned id = 0;
    if (p.extension() != ".bin") continue;
    if (!ParseNumber(p.stem().string(), 10, &id) ||
        (id != kTocResourceId && (id <= unsigned(kContentResourceBase) || id >= kTocResourceId))) {
      *error = p.string() + ": not a content container name (1001.bin ... and 32767.bin)";
      return false;
    }
    files.emplace(id, p);
  }
  if (files.count(kTocResourceId) == 0) {
    *error = (dir / "32767.bin").string() + ": the table of contents is missing";
    return false;
  }
  c->articles.clear();
  for (const auto& [id, path] : files) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
      *error = path.string() + ": cannot read";
      return false;
    }
    const std::vector<uint8_t> container(bytes.begin(), bytes.end());
    CollectionItem item{id == kTocResourceId ? 0 : id - kContentResourceBase, id, {}};
    if (!OpenContainer(container, &item.stream, error)) {
      *error = path.string() + ": " + *error;
      return false;
    }
    item.compressedLength = ReadBigEndianWord(container.data() + 6);
    if (id == kTocResourceId)
      c->toc = std::move(item);
    else
      c->articles.push_back(std::move(item));
  }
  return true;
}

bool WriteCollectionContainers(const Collection& c, const fs::path& out, std::string* error) {
  std::vector<PendingFile> files;
  auto add = [&](const CollectionItem& item, unsigned tag1, unsigned tag2) {
    std::vector<uint8_t> container;
    if (!BuildContainer(item.stream, tag1, tag2, &container, error)) {
      *error = (item.number == 0 ? std::string("table of contents")
                                 : "article " + std::to_string(item.number)) +
               ": " + *error;
      return false;
    }
    const fs::path path = out / (std::to_string(item.resourceId) + ".bin");
    std::string old;
    const std::string bytes(container.begin(), container.end());
    if (!ReadWholeFile(path, &old) || old != bytes) files.push_back(PendingFile{path, bytes});
    return true;
  };
  for (const CollectionItem& item : c.articles) {
    if (!add(item, item.number, item.number)) return false;
  }
  if (!add(c.toc, kTocTag1, kTocTag2)) return false;
  std::error_code ec;
  fs::create_directories(out, ec);
  return WriteFilesAtomically(files, error);
}
