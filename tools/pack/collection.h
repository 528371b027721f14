// A whole collection in memory: the streams of its articles and of its table of contents, read
// from a source folder (toc.txt, articles/NNN.txt) or from a folder of containers (NNN.bin), and
// written back to either. Every write goes to temporary names first and is renamed into place
// only when everything succeeded. Host-side only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct CollectionItem {
  unsigned number;       // ArticleNumber, or 0 for the table of contents
  unsigned resource_id;  // number + 1000, or 32767
  std::vector<uint8_t> stream;
  size_t compressed_length = 0;  // from a container; 0 when read from source
};

struct Collection {
  std::vector<CollectionItem> articles;  // in increasing number
  CollectionItem toc;
};

bool ReadCollectionSource(const std::filesystem::path& dir, Collection* c, std::string* error);
bool ReadCollectionContainers(const std::filesystem::path& dir, Collection* c, std::string* error);

// Writes OUT/NNNN.bin for every item; files whose bytes are unchanged are left untouched so
// that a build relinks only after a real change.
bool WriteCollectionContainers(const Collection& c, const std::filesystem::path& out,
                               std::string* error);
bool WriteCollectionSource(const Collection& c, const std::filesystem::path& out,
                           std::string* error);

// What a folder of numbered files (articles/NNN.txt, NNNN.bin) may hold: the files ending in
// `extension` whose names are decimal numbers that `accepts` takes, one file a number. bad_name and
// two_files word the refusals (two_files gets the two names in order).
struct NumberedFileRules {
  const char* extension;
  bool (*accepts)(unsigned number);
  std::string (*bad_name)(const std::filesystem::path& file);
  std::string (*two_files)(const std::filesystem::path& dir, const std::filesystem::path& first,
                           const std::filesystem::path& second, unsigned number);
};
// The folder's files by number; false, with the refusal in *error, when the folder cannot be
// read, a name breaks the rules or two files hold one number. Other files are left out.
bool ListNumberedFiles(const std::filesystem::path& dir, const NumberedFileRules& rules,
                       std::map<unsigned, std::filesystem::path>* files, std::string* error);

// Reads a regular file whole; false when it cannot be read, with the reason in *why (a folder,
// a FIFO or a device is refused, and never waited for).
bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes,
                   std::string* why = nullptr);
// "PATH: cannot read: WHY".
std::string ReadFileError(const std::filesystem::path& path, const std::string& why);

// Writes the files (path, bytes) under temporary names, then renames them all into place:
// every file in place, or, when anything fails (a name that is a folder among them), every file
// as it was and nothing left behind.
struct PendingFile {
  std::filesystem::path path;
  std::string bytes;
};
bool WriteFilesAtomically(const std::vector<PendingFile>& files, std::string* error);
// Every new file reaches the disk (fsync) before its rename, and every folder it went into after
// the renames, so that a loss of power never leaves renamed but empty files. For tests: the nth
// sync from now fails as a disk that cannot write would (0: none).
void CollectionFilesFailSync(int nth);
