// The registry of this process: the tree in memory and its commits. See registry_store.h.
#include "platform/registry/registry_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/progress.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/registry_text.h"
#include "platform/winbase.h"
#include "platform/winreg.h"

namespace {

struct Store {
  bool loaded = false;
  std::string path;  // as given; the file written is its target
  RegistryFileContents file;
  std::vector<std::function<void(RegistryKey*)>> changes;  // since the last commit
  bool dirty = false;
  bool write_failure_said = false;  // once a run
};

Store& S() {
  static Store* g_store = new Store();
  return *g_store;
}

// Reads the file again and makes the pending changes on its contents.
void Reload(Store& s, bool lock) {
  bool rewrite = s.file.rewrite, savable = s.file.savable;
  RegistryFileLoad(s.path, lock, &s.file);
  s.file.rewrite = s.file.rewrite || rewrite;
  s.file.savable = s.file.savable && savable;  // a run that must not write never does
  for (auto& change : s.changes) change(&s.file.root);
  s.dirty = s.dirty || s.file.rewrite;
}

void ReportWriteFailure(Store& s, const std::string& target, int error) {
  if (s.write_failure_said) return;
  s.write_failure_said = true;
  fprintf(stderr, "registry: cannot write %s: %s\n", target.c_str(), strerror(error));
}

}  // namespace

RegistryKey* RegistryStoreTree() {
  Store& s = S();
  std::string path = RegistryFilePath();
  if (s.loaded && path != s.path) RegistryStoreClose();
  if (!s.loaded) {
    s.path = path;
    s.loaded = true;
    s.changes.clear();
    s.file = RegistryFileContents{};
    Reload(s, true);
  } else if (RegistryFileIdentityOf(RegistryFileTarget(s.path)) != s.file.identity) {
    Reload(s, true);
  }
  return &s.file.root;
}

void RegistryStoreChanged(std::function<void(RegistryKey*)> change) {
  Store& s = S();
  s.changes.push_back(std::move(change));
  s.dirty = true;
}

bool RegistryStorePending() {
  return S().loaded && S().dirty;
}

LONG RegistryStoreCommit() {
  Store& s = S();
  if (!s.loaded || !s.dirty) return ERROR_SUCCESS;
  if (!s.file.savable) return ERROR_ACCESS_DENIED;
  DeviceBusyMark busy;  // nothing may end the process in the middle of this
  std::string target = RegistryFileTarget(s.path);
  RegistryFileLock lock(target);
  if (!lock.Held()) {
    int error = errno;
    if (lock.TimedOut()) {
      fprintf(stderr,
              "registry: %s.lock stays held by another process; the settings will not "
              "be saved this run\n",
              target.c_str());
      s.file.savable = false;
      return ERROR_ACCESS_DENIED;
    }
    ReportWriteFailure(s, target, error);
    return ERROR_CANTWRITE;
  }
  if (RegistryFileIdentityOf(target) != s.file.identity) {
    Reload(s, false);  // another process wrote it: keep its values and ours
    if (!s.file.savable) return ERROR_ACCESS_DENIED;
  }
  if (!RegistryFileSave(target, RegistryWriteText(s.file.root), s.file.mode)) {
    ReportWriteFailure(s, target, errno);
    return ERROR_CANTWRITE;
  }
  s.file.identity = RegistryFileIdentityOf(target);
  s.file.rewrite = false;
  s.changes.clear();
  s.dirty = false;
  return ERROR_SUCCESS;
}

void RegistryStoreClose() {
  Store& s = S();
  RegistryStoreCommit();
  s.loaded = false;
  s.changes.clear();
  s.dirty = false;
  s.write_failure_said = false;
  s.file = RegistryFileContents{};
  RegistryFileForgetSaid();
}
