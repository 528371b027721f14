// The default face's files as fontconfig resolved them in an earlier run, kept in a small file
// of the user's cache ($XDG_CACHE_HOME/orvantis/default-face, else ~/.cache/...), so that a start
// opens them with FreeType directly and fontconfig is not on the way to the first frame. A file
// that is no longer there, or a name the file does not hold, goes back to fontconfig.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/base/utf.h"
#include "platform/fonts/font_face_internal.h"

namespace {

struct Remembered {
  std::string file;
  int index = 0;
  std::u16string family;
};

using Memory = std::map<std::tuple<std::string, bool>, Remembered>;

std::string MemoryFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache == '/') return std::string(cache) + "/orvantis";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/orvantis";
  return "";
}

// One line a face: bold (0 or 1), the index in the file, the family asked for, the family
// matched and the file, separated by tabs.
Memory& Loaded() {
  static Memory* g_memory = [] {
    auto* m = new Memory;
    const std::string folder = MemoryFolder();
    if (folder.empty()) return m;
    std::ifstream in(folder + "/default-face");
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string bold, index, asked, matched, file;
      if (!std::getline(fields, bold, '\t') || !std::getline(fields, index, '\t') ||
          !std::getline(fields, asked, '\t') || !std::getline(fields, matched, '\t') ||
          !std::getline(fields, file) || file.empty() || file[0] != '/')
        continue;
      (*m)[{asked, bold == "1"}] =
          Remembered{file, std::atoi(index.c_str()), Utf16FromUtf8Lossy(matched)};
    }
    return m;
  }();
  return *g_memory;
}

// The memory written anew beside the old file and renamed over it, so that readers starting at
// the same time see one or the other.
void Save(const Memory& memory) {
  const std::string folder = MemoryFolder();
  if (folder.empty()) return;
  const size_t slash = folder.rfind('/');
  mkdir(folder.substr(0, slash).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  const std::string path = folder + "/default-face";
  const std::string temporary = path + "." + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& [key, face] : memory)
      out << (std::get<1>(key) ? 1 : 0) << '\t' << face.index << '\t' << std::get<0>(key) << '\t'
          << Utf8FromUtf16(face.family) << '\t' << face.file << '\n';
    if (!out) {
      std::remove(temporary.c_str());
      return;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
}

bool StillThere(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool FontMatchDefaultFile(const std::u16string& family, bool bold, std::string* file, int* index,
                          std::u16string* matched_family) {
  Memory& memory = Loaded();
  const auto key = std::make_tuple(Utf8FromUtf16(family), bold);
  auto it = memory.find(key);
  if (it != memory.end() && StillThere(it->second.file)) {
    *file = it->second.file;
    *index = it->second.index;
    *matched_family = it->second.family;
    return true;
  }
  if (!FontMatchFile(family, bold, file, index, matched_family)) return false;
  memory[key] = Remembered{*file, *index, *matched_family};
  Save(memory);
  return true;
}
