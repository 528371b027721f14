// orvantis-pack: the content compiler. pack a collection's source into containers, unpack
// containers back into source, or print a collection's numbers.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/labels/label_fit.h"
#include "tools/pack/collection.h"
#include "tools/pack/collection_stats.h"

namespace fs = std::filesystem;

namespace {

// Runs one command per call, chosen by the first argument together with the exact argument count.
// Pack and unpack mirror each other: each reads a whole collection into one in-memory Collection
// and then writes it in the other form, so a failed read writes nothing. Stats accepts either form
// and prints to stdout. The exit status is 0 for success, 1 for a failed read or write and 2 for a
// wrong command line.
constexpr char kUsage[] =
    "usage: orvantis-pack pack COLLECTION_DIR OUT_DIR\n"
    "       orvantis-pack unpack CONTAINER_DIR OUT_DIR\n"
    "       orvantis-pack stats DIR\n"
    "       orvantis-pack --help | --version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Fail(const std::string& error) {
  std::fprintf(stderr, "orvantis-pack: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("orvantis-pack " ORVANTIS_VERSION);
    return 0;
  }
  // Past this point argv[1] and argv[2] exist; a known command with the wrong number of arguments
  // falls through to the last Usage().
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  Collection c;
  std::string error;
  if (command == "pack" && argc == 4) {
    if (!ReadCollectionSource(argv[2], &c, &error)) return Fail(error);
    if (!WriteCollectionContainers(c, argv[3], &error)) return Fail(error);
    return 0;
  }
  if (command == "unpack" && argc == 4) {
    if (!ReadCollectionContainers(argv[2], &c, &error)) return Fail(error);
    if (!WriteCollectionSource(c, argv[3], &error)) return Fail(error);
    return 0;
  }
  if (command == "stats" && argc == 3) {
    const fs::path dir = argv[2];
    // A toc.txt in the directory marks it as source; without one it is read as containers.
    const bool source = fs::exists(dir / "toc.txt");
    if (!(source ? ReadCollectionSource(dir, &c, &error)
                 : ReadCollectionContainers(dir, &c, &error))) {
      return Fail(error);
    }
    std::fputs(CollectionStats(c).c_str(), stdout);
    std::vector<std::vector<uint8_t>> articles;
    for (const CollectionItem& item : c.articles) articles.push_back(item.stream);
    // An empty string means that every label fits. Labels that do not fit are reported, but the
    // exit status stays 0.
    const std::string cut = LabelsThatDoNotFit(articles);
    std::fputs(cut.empty() ? "labels            every label fits its area at the default font\n"
                           : "labels            these do not fit their area at the default font:\n",
               stdout);
    std::fputs(cut.c_str(), stdout);
    return 0;
  }
  return Usage();
}
