// File access of the content compiler: whole-file reads of regular files only, and
// all-or-nothing writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/pack/collection.h"
#include "tools/pack/source_lines.h"

namespace fs = std::filesystem;

bool ReadWholeFile(const fs::path& path, std::string* bytes, std::string* why) {
  std::string ignored;
  if (why == nullptr) why = &ignored;
  bytes->clear();
  // Not blocking: a FIFO must be refused, not waited for.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    *why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    *why = "it is a folder, not a file";
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    *why = "it is not a regular file";
    ok = false;
  }
  char buffer[65536];
  while (ok) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *why = std::strerror(errno);
      ok = false;
    } else if (got == 0) {
      break;
    } else {
      bytes->append(buffer, static_cast<size_t>(got));
    }
  }
  close(fd);
  return ok;
}

bool ListNumberedFiles(const fs::path& dir, const NumberedFileRules& rules,
                       std::map<unsigned, fs::path>* files, std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    *error = dir.string() + ": " + ec.message();
    return false;
  }
  for (const fs::directory_entry& entry : it) {
    const fs::path& p = entry.path();
    if (p.extension() != rules.extension) continue;
    unsigned number = 0;
    if (!ParseNumber(p.stem().string(), 10, &number) || !rules.accepts(number)) {
      *error = rules.bad_name(p);
      return false;
    }
    auto [at, added] = files->emplace(number, p);
    if (!added) {
      // Named in order, so that the message does not depend on the folder's listing order.
      fs::path first = at->second.filename(), second = p.filename();
      if (second < first) std::swap(first, second);
      *error = rules.two_files(dir, first, second, number);
      return false;
    }
  }
  return true;
}

std::string ReadFileError(const fs::path& path, const std::string& why) {
  return path.string() + ": cannot read: " + why;
}

namespace {

int g_fail_sync = 0;  // the sync, counted from 1, that fails for a test; 0 for none

bool Sync(int fd) {
  if (g_fail_sync > 0 && --g_fail_sync == 0) {
    errno = EIO;
    return false;
  }
  return fsync(fd) == 0;
}

// The bytes under a new name, on the disk before the name is renamed into place.
bool WriteSynced(const fs::path& path, const std::string& bytes, bool* made, std::string* why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  *made = fd >= 0;
  if (fd < 0) {
    *why = std::string("cannot write: ") + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = std::string("cannot write: ") + std::strerror(n < 0 ? errno : ENOSPC);
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = Sync(fd);
  if (!synced) *why = std::string("cannot sync: ") + std::strerror(errno);
  if (close(fd) != 0 && synced) {
    *why = std::string("cannot write: ") + std::strerror(errno);
    return false;
  }
  return synced;
}

// A folder's entries (the renames into it, a new file or folder) on the disk.
bool SyncFolder(const fs::path& dir, std::string* error) {
  const fs::path path = dir.empty() ? fs::path(".") : dir;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && Sync(fd);
  if (!ok) *error = path.string() + ": cannot sync the folder: " + std::strerror(errno);
  if (fd >= 0) close(fd);
  return ok;
}

fs::path WithSuffix(fs::path p, const char* suffix) {
  p += suffix;
  return p;
}

// Folders made for the output, so that a failed write can take them away again.
bool MakeFolders(const fs::path& dir, std::vector<fs::path>* made, std::string* error) {
  std::error_code ec;
  if (dir.empty() || fs::is_directory(dir, ec)) return true;
  if (!MakeFolders(dir.parent_path(), made, error)) return false;
  if (!fs::create_directory(dir, ec) && !fs::is_directory(dir)) {
    *error = dir.string() + ": cannot make the folder: " + ec.message();
    return false;
  }
  made->push_back(dir);
  return true;
}

}  // namespace

bool WriteFilesAtomically(const std::vector<PendingFile>& files, std::string* error) {
  std::vector<fs::path> folders, written, placed, backups;
  auto undo = [&] {
    std::error_code ignored;
    // Newest first: each file gets its old bytes back, or goes when it is new.
    for (size_t i = placed.size(); i-- > 0;) {
      const fs::path backup = WithSuffix(placed[i], ".previous");
      if (fs::exists(fs::symlink_status(backup, ignored))) {
        fs::rename(backup, placed[i], ignored);
      } else {
        fs::remove(placed[i], ignored);
      }
    }
    for (const fs::path& p : backups) fs::remove(p, ignored);
    for (const fs::path& p : written) fs::remove(p, ignored);
    for (size_t i = folders.size(); i-- > 0;) fs::remove(folders[i], ignored);
  };
  // Every name must be free or a file: a rename onto a folder fails, and no file may have been
  // replaced by then. Which names hold a file is kept for the renames below.
  std::vector<bool> existed;
  for (const PendingFile& f : files) {
    std::error_code ec;
    const fs::file_status st = fs::status(f.path, ec);
    existed.push_back(fs::exists(st));
    if (fs::exists(st) && !fs::is_regular_file(st)) {
      *error = f.path.string() +
               (fs::is_directory(st) ? ": is a folder, not a file" : ": is not a regular file");
      return false;
    }
  }
  for (const PendingFile& f : files) {
    if (!MakeFolders(f.path.parent_path(), &folders, error)) {
      undo();
      return false;
    }
    const fs::path temp = WithSuffix(f.path, ".partial");
    bool made = false;
    std::string why;
    const bool ok = WriteSynced(temp, f.bytes, &made, &why);
    if (made) written.push_back(temp);
    if (!ok) {
      *error = f.path.string() + ": " + why;
      undo();
      return false;
    }
  }
  // Each old file stays under a second name (a hard link: the name never goes missing) until
  // every new one is in place.
  for (size_t i = 0; i < files.size(); ++i) {
    const PendingFile& f = files[i];
    const fs::path temp = WithSuffix(f.path, ".partial");
    const fs::path backup = WithSuffix(f.path, ".previous");
    std::error_code ec;
    fs::remove(backup, ec);
    if (existed[i]) {
      if (link(f.path.c_str(), backup.c_str()) != 0) fs::copy_file(f.path, backup, ec);
      if (ec || !fs::exists(backup)) {
        *error = f.path.string() + ": cannot keep the old file: " +
                 (ec ? ec.message() : std::string(std::strerror(errno)));
        undo();
        return false;
      }
      backups.push_back(backup);
    }
    fs::rename(temp, f.path, ec);
    if (ec) {
      *error = f.path.string() + ": " + ec.message();
      undo();
      return false;
    }
    placed.push_back(f.path);
    written.erase(std::remove(written.begin(), written.end(), temp), written.end());
  }
  // The renames, and the folders made for them, reach the disk with their folders.
  std::vector<fs::path> dirs;
  for (const PendingFile& f : files) dirs.push_back(f.path.parent_path());
  for (const fs::path& made : folders) dirs.push_back(made.parent_path());
  std::sort(dirs.begin(), dirs.end());
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
  for (const fs::path& dir : dirs) {
    if (!SyncFolder(dir, error)) {
      undo();
      return false;
    }
  }
  std::error_code ignored;
  for (const fs::path& p : backups) fs::remove(p, ignored);
  return true;
}

void CollectionFilesFailSync(int nth) {
  g_fail_sync = nth;
}
