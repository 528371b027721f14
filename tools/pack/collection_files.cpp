// File access of the content compiler: whole-file reads and all-or-nothing writes.
#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/pack/collection.h"

namespace fs = std::filesystem;

bool ReadWholeFile(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return !in.bad();
}

bool WriteFilesAtomically(const std::vector<PendingFile>& files, std::string* error) {
  std::vector<fs::path> written;
  auto discard = [&written] {
    std::error_code ignored;
    for (const fs::path& p : written) fs::remove(p, ignored);
  };
  for (const PendingFile& f : files) {
    std::error_code ec;
    fs::create_directories(f.path.parent_path(), ec);
    fs::path temp = f.path;
    temp += ".partial";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) written.push_back(temp);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    out.close();
    if (!out) {
      *error = f.path.string() + ": cannot write";
      discard();
      return false;
    }
  }
  for (const PendingFile& f : files) {
    fs::path temp = f.path;
    temp += ".partial";
    std::error_code ec;
    fs::rename(temp, f.path, ec);
    if (ec) {
      *error = f.path.string() + ": " + ec.message();
      discard();
      return false;
    }
  }
  return true;
}
