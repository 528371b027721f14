// The registry file on disk: the lock, reading with the corrupt-file rules, atomic replacement.
// See registry_file.h. POSIX calls only; nothing of the window system.
#include "platform/registry/registry_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

#include "platform/base/fault_switches.h"
#include "platform/registry/registry_text.h"

namespace {

bool g_keep_failed_temporary = false;
int g_lock_wait_ms = 1500;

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

// What was said about the file since it was opened.
std::set<std::string>& Said() {
  static std::set<std::string>* g_said = new std::set<std::string>();
  return *g_said;
}

// Each message once a run: one that keeps failing says so once, not at every commit.
void SayOnce(const std::string& message) {
  if (!Said().insert(message).second) return;
  fprintf(stderr, "registry: %s\n", message.c_str());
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

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

RegistryFileIdentity IdentityOfStat(const struct stat& st) {
  RegistryFileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified_ns = Nanoseconds(st.st_mtim);
  id.changed_ns = Nanoseconds(st.st_ctim);
  return id;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// A temporary file of ours: ".BASE.XXXXXX", as mkostemp names it.
bool IsOurTemporary(const std::string& name, const std::string& base) {
  std::string prefix = "." + base + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    char c = name[i];
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Removes the temporary files of processes killed during a commit. Only with the lock held: a
// running process writes its temporary file only under the lock.
void RemoveStaleTemporaries(const std::string& target) {
  std::string folder = Folder(target), base = BaseName(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (IsOurTemporary(name, base)) unlinkat(dirfd(dir), name.c_str(), 0);
  }
  closedir(dir);
}

// Keeps a copy of a bad file (a second name for it) without overwriting an older one:
// FILE.corrupt, then FILE.corrupt.1, ... When move is set the file's own name goes. A file
// already kept under one of those names is not kept twice.
bool KeepAside(const std::string& path, ino_t inode, bool move, std::string* kept_as) {
  for (int n = 0; n < 10000; ++n) {
    std::string target = path + ".corrupt";
    if (n > 0) target += "." + std::to_string(n);
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) {
      if (st.st_ino == inode && !move) {
        *kept_as = target;
        return true;
      }
      continue;
    }
    // link() refuses an existing name, so an older file is never replaced.
    if (link(path.c_str(), target.c_str()) == 0) {
      if (move) unlink(path.c_str());
      *kept_as = target;
      return true;
    }
    if (errno == EEXIST) continue;
    if (move && rename(path.c_str(), target.c_str()) == 0) {  // a file system without hard links
      *kept_as = target;
      return true;
    }
    return false;
  }
  return false;
}

enum class ReadResult { kRead, kMissing, kFailed };

// The whole file. Opened without blocking, so that a pipe at its place cannot hang the reader;
// anything but a regular file is refused.
ReadResult ReadWholeFile(const std::string& path, std::string* text, struct stat* st,
                         std::string* why) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::kMissing;
    *why = strerror(errno);
    return ReadResult::kFailed;
  }
  if (fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    *why = std::string("it is ") + KindOf(st->st_mode);
    close(fd);
    return ReadResult::kFailed;
  }
  text->clear();
  text->reserve(static_cast<size_t>(st->st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n =
        FaultTake(FaultSwitch::kRegistryRead) ? (errno = EIO, -1) : read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = strerror(errno);
      close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return ReadResult::kRead;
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

}  // namespace

RegistryFileIdentity RegistryFileIdentityOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return RegistryFileIdentity{};
  return IdentityOfStat(st);
}

std::string RegistryFileTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    char buffer[PATH_MAX];
    ssize_t n = readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return current;  // not a link (or missing): the file itself
    std::string link(buffer, static_cast<size_t>(n));
    current = link.front() == '/' ? link : Folder(current) + "/" + link;
  }
  return current;
}

RegistryFileLock::RegistryFileLock(const std::string& target) : path(target + ".lock") {
  using namespace std::chrono;
  auto started = steady_clock::now();
  auto give_up = started + milliseconds(g_lock_wait_ms);
  bool said = false;
  MakeFolders(Folder(target));
  for (;;) {
    int opened = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (opened < 0) return;  // no place for a lock (a read-only folder): the save fails as well
    if (flock(opened, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have removed the file it locked: then lock the new one.
      struct stat held, now;
      if (fstat(opened, &held) == 0 && stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
          held.st_dev == now.st_dev) {
        fd = opened;
        return;
      }
      close(opened);
      continue;
    }
    close(opened);
    if (steady_clock::now() >= give_up) {
      timed_out = true;
      return;
    }
    // A commit of another reader takes milliseconds; only a longer wait is worth a word.
    if (!said && steady_clock::now() >= started + milliseconds(std::min(250, g_lock_wait_ms / 2))) {
      SayOnce(path + " is held by another process; waiting for it");
      said = true;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

RegistryFileLock::~RegistryFileLock() {
  if (fd < 0) return;
  unlink(path.c_str());  // still ours: others lock it only after checking it is the file named
  close(fd);             // closing lets the lock go
}

void RegistryFileLoad(const std::string& path, bool lock, RegistryFileContents* out) {
  *out = RegistryFileContents{};
  std::string target = RegistryFileTarget(path);
  const std::string not_saved = "; the settings will not be saved this run";
  struct stat st;
  std::string text, why;
  // A missing file needs no lock (there is nothing to keep apart), nor a missing folder.
  bool exists = lstat(target.c_str(), &st) == 0;
  std::unique_ptr<RegistryFileLock> held;
  if (lock && exists) {
    held = std::make_unique<RegistryFileLock>(target);
    if (held->TimedOut()) {
      SayOnce(target + " stays locked by another process" + not_saved);
      out->savable = false;
    }
  }
  switch (ReadWholeFile(target, &text, &st, &why)) {
    case ReadResult::kMissing:
      return;
    case ReadResult::kFailed:
      SayOnce("cannot read " + target + " (" + why + ")" + not_saved);
      out->savable = false;
      // Not read again until it changes: one run reads its settings once, whole or not at all.
      out->identity = RegistryFileIdentityOf(target);
      return;
    case ReadResult::kRead:
      break;
  }
  out->identity = IdentityOfStat(st);
  out->mode = st.st_mode & 07777;
  if ((st.st_mode & S_IWUSR) == 0 || access(target.c_str(), W_OK) != 0) {
    SayOnce(target + " is read-only; changes to the settings will not be saved");
    out->savable = false;
  }
  if (held && held->Held()) RemoveStaleTemporaries(target);
  std::string error, kept_as;
  switch (RegistryParseText(text.data(), text.size(), &out->root, &error)) {
    case RegistryParse::kWhole:
      return;
    case RegistryParse::kPartly:
      if (!out->savable) {
        SayOnce(target + ": " + error + "; reading the rest");
      } else if (KeepAside(target, st.st_ino, false, &kept_as)) {
        SayOnce(target + ": " + error + "; reading the rest, the whole file kept as " + kept_as);
        out->rewrite = true;
      } else {
        SayOnce(target + ": " + error + "; reading the rest; it cannot be kept aside" + not_saved);
        out->savable = false;
      }
      return;
    case RegistryParse::kRefused:
      break;
  }
  if (out->savable && KeepAside(target, st.st_ino, true, &kept_as)) {
    SayOnce(target + " is not a registry file (" + error + "); kept as " + kept_as +
            ", starting empty");
    out->identity = RegistryFileIdentity{};
    return;
  }
  SayOnce(target + " is not a registry file (" + error + ") and cannot be moved aside" + not_saved);
  out->savable = false;
}

bool RegistryFileSave(const std::string& target, const std::string& text, mode_t mode) {
  std::string folder = Folder(target);
  MakeFolders(folder);
  std::string temp = folder + "/." + BaseName(target) + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  auto give_up = [&](bool opened) {
    int saved = errno;
    if (opened) close(fd);
    if (!g_keep_failed_temporary) unlink(temp.c_str());
    errno = saved == 0 ? EIO : saved;
    return false;
  };
  errno = 0;
  if (FaultTake(FaultSwitch::kRegistryAfterCreate)) return give_up(true);
  fchmod(fd, mode);
  if (FaultTake(FaultSwitch::kRegistryAfterWrite)) {
    WriteAll(fd, text.data(), text.size() / 2);
    return give_up(true);
  }
  if (!WriteAll(fd, text.data(), text.size()) || fsync(fd) != 0) return give_up(true);
  if (close(fd) != 0) return give_up(false);
  if (FaultTake(FaultSwitch::kRegistryAfterSync)) return give_up(false);
  if (FaultTake(FaultSwitch::kRegistryRename) || rename(temp.c_str(), target.c_str()) != 0) {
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

void RegistryFileForgetSaid() {
  Said().clear();
}

void RegistryFailNextWrite(RegistryWriteStep step) {
  constexpr std::pair<RegistryWriteStep, FaultSwitch> kSteps[] = {
      {RegistryWriteStep::kAfterCreate, FaultSwitch::kRegistryAfterCreate},
      {RegistryWriteStep::kAfterWrite, FaultSwitch::kRegistryAfterWrite},
      {RegistryWriteStep::kAfterSync, FaultSwitch::kRegistryAfterSync},
      {RegistryWriteStep::kRename, FaultSwitch::kRegistryRename},
  };
  for (const auto& [each, fault] : kSteps) FaultArm(fault, each == step ? 1 : 0);
}
void RegistryKeepFailedTemporary(bool keep) {
  g_keep_failed_temporary = keep;
}
void RegistryFailRead(int nth) {
  FaultArm(FaultSwitch::kRegistryRead, nth < 0 ? 0 : static_cast<unsigned>(nth) + 1);
}
bool RegistryReadFailurePending() {
  return FaultPending(FaultSwitch::kRegistryRead) != 0;
}
void RegistrySetLockWait(int milliseconds) {
  g_lock_wait_ms = milliseconds;
}
