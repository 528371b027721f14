// Device-internal: the registry file on disk. A file is read whole under an advisory lock (a
// FILE.lock beside it that exists only while a process reads or commits, so that two processes
// never lose each other's writes), and replaced whole: a temporary file in the same folder,
// flushed, renamed over the old one, the folder flushed, so a process killed at any moment
// leaves the old file or the new one. A symbolic link is followed: its target is read and
// replaced. A file that exists but cannot be read (or is read-only, or not a regular file, or
// stays locked) is never written by that run. A file with bad lines gives its good values and is
// kept as FILE.corrupt; one that is not a registry file at all is moved aside to FILE.corrupt
// (or FILE.corrupt.N), never overwritten, and the registry starts empty.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/registry/registry_tree.h"
#include "platform/wintypes.h"

// The file the registry lives in: the device option --registry, or the default
// $XDG_CONFIG_HOME/orvantis/user.reg (~/.config/orvantis/user.reg when that is unset).
std::string RegistryFilePath();
std::string RegistryDefaultFilePath();

// Which file on disk a path names: device, inode, size and times. Two equal identities mean
// the file did not change.
struct RegistryFileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const RegistryFileIdentity&) const = default;
};
RegistryFileIdentity RegistryFileIdentityOf(const std::string& path);

// The file a path finally names, through any symbolic links (a dangling link gives its target).
std::string RegistryFileTarget(const std::string& path);

// What reading the file gave.
struct RegistryFileContents {
  RegistryKey root;
  RegistryFileIdentity identity;  // of the file that was read
  mode_t mode = 0600;             // a new file takes the old one's mode
  bool savable = true;            // false: this run must not write the file (said on stderr)
  bool rewrite = false;           // bad lines were skipped: the good values are to be written
};

// Reads the file (missing: an empty registry), taking the lock when lock is set; removes the
// stale temporary files of killed processes while it holds the lock. Problems are said once each
// on standard error.
void RegistryFileLoad(const std::string& path, bool lock, RegistryFileContents* out);

// Holds the file's lock while it lives, after waiting a short while for another process that
// holds it (saying so once). The lock file is removed again when it is let go.
class RegistryFileLock {
 public:
  explicit RegistryFileLock(const std::string& target);
  ~RegistryFileLock();
  RegistryFileLock(const RegistryFileLock&) = delete;
  RegistryFileLock& operator=(const RegistryFileLock&) = delete;
  bool Held() const { return fd >= 0; }
  bool TimedOut() const { return timed_out; }

 private:
  std::string path;
  int fd = -1;
  bool timed_out = false;
};

// A new run: what was said about the file (once each) may be said again.
void RegistryFileForgetSaid();

// Replaces the target file with text (mode: its permissions), making missing folders. false when
// it could not (errno says why); the file is then as it was.
bool RegistryFileSave(const std::string& target, const std::string& text, mode_t mode);

// For tests: the step at which the next write fails, as an interrupted process would leave it.
enum class RegistryWriteStep {
  kNone,
  kAfterCreate,  // the temporary file exists, empty
  kAfterWrite,   // half of the new text is in the temporary file
  kAfterSync,    // the temporary file is whole and flushed, not yet renamed
  kRename,       // the rename itself fails
};
void RegistryFailNextWrite(RegistryWriteStep step);
// For tests: the temporary file of a failed write is left behind (as a killed process would).
void RegistryKeepFailedTemporary(bool keep);
// For tests: the nth read() of a settings file from now (counted from 0) fails with EIO, as a
// failing disk would; whether that read is still to come.
void RegistryFailRead(int nth);
bool RegistryReadFailurePending();
// For tests: how long a held lock is waited for (default 1500 ms).
void RegistrySetLockWait(int milliseconds);
