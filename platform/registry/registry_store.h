// Device-internal: the registry of this process. The file is parsed once and kept as a tree in
// memory, read again only when the file on disk changed (its identity: inode, size, times). The
// registry calls change the tree at once and keep each change, and the changes reach the file in
// one atomic commit: when the message loop next waits, on RegFlushKey and when the device stops.
// A commit made after another process changed the file applies the kept changes again to its
// newer contents, so neither process loses the other's writes.
#pragma once

#include <functional>

#include "platform/registry/registry_tree.h"
#include "platform/wintypes.h"

// The tree of the registry file, up to date. Never NULL.
RegistryKey* RegistryStoreTree();
// Keeps a change that was just made to the tree, to be made again should the tree be read anew
// before the commit. The change must accept a tree where its key is gone.
void RegistryStoreChanged(std::function<void(RegistryKey*)> change);
// Writes the pending changes. ERROR_SUCCESS when there were none or they were written;
// ERROR_ACCESS_DENIED when this run must not write the file; ERROR_CANTWRITE when the write
// failed (the changes stay pending).
LONG RegistryStoreCommit();
// Whether there are changes not yet in the file.
bool RegistryStorePending();
// Commits, then forgets the tree (the device stops, or starts with another file).
void RegistryStoreClose();
