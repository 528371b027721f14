// The registry file on disk: locked, atomic updates and the corrupt-file rule. See
// registry_file.h. POSIX calls only; nothing of the window system beyond the device options.
#include "platform/registry/registry_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/registry/registry_text.h"
#include "platform/winbase.h"
#include "platform/winreg.h"

namespace {

RegistryWriteStep g_fail_step = RegistryWriteStep::kNone;
bool g_keep_failed_temporary = false;

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the folder and its missing parents (mode 0700, as a settings folder should be).
void MakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
  }
}

// Holds the advisory lock of one registry file while it lives.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    std::string lock_path = path + ".lock";
    fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string* text, mode_t* mode) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ReadResult::kFailed;
  }
  *mode = st.st_mode & 07777;
  text->clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return ReadResult::kRead;
}

// Moves a bad file aside without overwriting an older one: FILE.corrupt, then FILE.corrupt.1, ...
bool MoveAside(const std::string& path, std::string* moved_to) {
  for (int n = 0; n < 10000; ++n) {
    std::string target = path + ".corrupt";
    if (n > 0) target += "." + std::to_string(n);
    // link() refuses an existing name, so an older file is never replaced.
    if (link(path.c_str(), target.c_str()) == 0) {
      unlink(path.c_str());
      *moved_to = target;
      return true;
    }
    if (errno == EEXIST) continue;
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) continue;
    if (rename(path.c_str(), target.c_str()) == 0) {  // a file system without hard links
      *moved_to = target;
      return true;
    }
    return false;
  }
  return false;
}

// Loads the file into *root, moving a bad one aside. false when the file cannot be read (and
// must therefore not be replaced).
bool Load(const std::string& path, RegistryKey* root, mode_t* mode) {
  std::string text;
  *root = RegistryKey{};
  switch (ReadWholeFile(path, &text, mode)) {
    case ReadResult::kMissing:
      return true;
    case ReadResult::kFailed:
      return false;
    case ReadResult::kRead:
      break;
  }
  std::string error;
  if (RegistryParseText(text.data(), text.size(), root, &error)) return true;
  std::string moved_to;
  if (!MoveAside(path, &moved_to)) {
    fprintf(stderr, "registry: %s is not a registry file (%s) and cannot be moved aside\n",
            path.c_str(), error.c_str());
    return false;
  }
  fprintf(stderr, "registry: %s is not a registry file (%s); kept as %s, starting empty\n",
          path.c_str(), error.c_str(), moved_to.c_str());
  return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Save(const std::string& path, const std::string& text, mode_t mode) {
  std::string folder = Folder(path);
  std::string temp = folder + "/." + BaseName(path) + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  RegistryWriteStep fail = g_fail_step;
  g_fail_step = RegistryWriteStep::kNone;
  auto give_up = [&](bool opened) {
    if (opened) close(fd);
    if (!g_keep_failed_temporary) unlink(temp.c_str());
    return false;
  };
  if (fail == RegistryWriteStep::kAfterCreate) return give_up(true);
  fchmod(fd, mode);
  if (fail == RegistryWriteStep::kAfterWrite) {
    WriteAll(fd, text.data(), text.size() / 2);
    return give_up(true);
  }
  if (!WriteAll(fd, text.data(), text.size()) || fsync(fd) != 0) return give_up(true);
  if (close(fd) != 0) return give_up(false);
  if (fail == RegistryWriteStep::kAfterSync) return give_up(false);
  if (fail == RegistryWriteStep::kRename || rename(temp.c_str(), path.c_str()) != 0) {
    return give_up(false);
  }
  // The rename itself reaches the disk with the folder.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void ReportWriteFailure(const std::string& path) {
  static std::string reported;
  if (reported == path) return;
  reported = path;
  fprintf(stderr, "registry: cannot write %s: %s\n", path.c_str(), strerror(errno));
}

}  // namespace

LONG RegistryFileRead(const std::string& path, const std::function<LONG(RegistryKey*)>& read) {
  FileLock lock(path);  // also keeps the move-aside of a bad file to one process
  RegistryKey root;
  mode_t mode = 0600;
  if (!Load(path, &root, &mode)) return ERROR_ACCESS_DENIED;
  return read(&root);
}

LONG RegistryFileUpdate(const std::string& path,
                        const std::function<LONG(RegistryKey*, bool* changed)>& change) {
  MakeFolders(Folder(path));
  FileLock lock(path);
  if (!lock.held()) {
    ReportWriteFailure(path);
    return ERROR_CANTWRITE;
  }
  RegistryKey root;
  mode_t mode = 0600;
  if (!Load(path, &root, &mode)) return ERROR_ACCESS_DENIED;
  bool changed = false;
  LONG result = change(&root, &changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  if (!Save(path, RegistryWriteText(root), mode)) {
    ReportWriteFailure(path);
    return ERROR_CANTWRITE;
  }
  return ERROR_SUCCESS;
}

void RegistryFailNextWrite(RegistryWriteStep step) {
  g_fail_step = step;
}
void RegistryKeepFailedTemporary(bool keep) {
  g_keep_failed_temporary = keep;
}
