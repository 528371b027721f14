// Device-internal: the registry file on disk. Every change is made under an advisory lock
// (FILE.lock beside it, so that two processes never lose each other's writes) on the newest
// contents of the file, and written atomically: a temporary file in the same folder, flushed,
// then renamed over the old one, so a process killed at any moment leaves the old file or the
// new one. A file that cannot be read as a registry file is moved aside to FILE.corrupt (or
// FILE.corrupt.N), never overwritten, and the registry starts empty.
#pragma once

#include <functional>
#include <string>

#include "platform/registry/registry_tree.h"
#include "platform/wintypes.h"

// The file the registry lives in: the device option --registry, or the default
// $XDG_CONFIG_HOME/orvantis/user.reg (~/.config/orvantis/user.reg when that is unset).
std::string RegistryFilePath();
std::string RegistryDefaultFilePath();

// Runs read on the file's contents (a missing file is an empty registry). Returns read's result,
// or an error code when the file exists but cannot be read.
LONG RegistryFileRead(const std::string& path, const std::function<LONG(RegistryKey*)>& read);

// Runs change on the file's newest contents under the lock; when it returns ERROR_SUCCESS with
// *changed set, the new contents are written. A failed write leaves the file as it was and
// yields ERROR_CANTWRITE.
LONG RegistryFileUpdate(const std::string& path,
                        const std::function<LONG(RegistryKey*, bool* changed)>& change);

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
