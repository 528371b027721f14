// Where a settings file's channel lives: its canonical path, the socket's name hashed from it,
// and the private folder the socket goes in.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"

namespace {

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

std::string Resolved(const std::string& path, bool* ok) {
  char buffer[PATH_MAX];
  *ok = realpath(path.c_str(), buffer) != nullptr;
  return *ok ? std::string(buffer) : path;
}

// A folder that belongs to this user and that nobody else may enter, read or write; a symbolic
// link to one counts only when follow_link.
bool IsPrivateFolder(const std::string& folder, bool follow_link) {
  struct stat st;
  const int got = follow_link ? stat(folder.c_str(), &st) : lstat(folder.c_str(), &st);
  return got == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string InstanceCanonicalPath(const std::string& path) {
  std::string absolute = Absolute(path);
  bool ok = false;
  std::string whole = Resolved(absolute, &ok);
  if (ok) return whole;
  // A file not written yet: its folder resolved, its name as given.
  size_t slash = absolute.rfind('/');
  std::string folder = absolute.substr(0, slash == 0 ? 1 : slash);
  std::string name = absolute.substr(slash + 1);
  std::string resolved = Resolved(folder, &ok);
  if (!ok) return absolute;
  return resolved == "/" ? "/" + name : resolved + "/" + name;
}

std::string InstanceSocketName(const std::string& canonical_path) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (unsigned char c : canonical_path) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "orvantis-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

bool InstancePeerAllowed(uid_t peer, uid_t self) {
  return peer == self;
}

std::string InstanceRuntimeFolder(std::string* why, std::string* note) {
  note->clear();
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  std::string folder = "/tmp/orvantis-" + std::to_string(geteuid());
  if (runtime && runtime[0] == '/') {
    if (IsPrivateFolder(runtime, true)) return runtime;
    // Another user could replace or listen on the socket there.
    *note = std::string("$XDG_RUNTIME_DIR (") + runtime +
            ") is not a private folder of this user; the channel uses " + folder;
  }
  // No runtime folder: one of the user's own under /tmp, which nobody else may enter.
  mkdir(folder.c_str(), 0700);
  // Made here: it must be the folder itself, never a link someone left in its place.
  if (!IsPrivateFolder(folder, false)) {
    *why = folder + " is not a private folder of this user";
    return std::string();
  }
  return folder;
}
