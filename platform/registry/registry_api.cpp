// The registry calls (winreg.h) over the registry of this process (registry_store.h). A key
// handle remembers its path and the access it was opened with; every call works on the tree in
// memory, which follows the file when another process changes it, and every change is kept for
// the next commit.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/device/device_state.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/registry_tree.h"
#include "platform/winbase.h"
#include "platform/winreg.h"

namespace {

// Serves the registry calls by turning each HKEY into a path and walking that path from the root
// of the in-memory tree on each use, so a handle never points into the tree and can outlive its
// key. Reads go through the access check, the walk and a copy into the caller's buffer. Changes
// are made in the tree at once and then handed to the store as a function that repeats them on a
// tree it is given. The set of live handles is shared by opening, closing and checking.
struct KeyHandle {
  std::vector<std::u16string> path;  // from HKEY_CURRENT_USER
  REGSAM access;
};

}  // namespace

// The registry handles of the device run; those the program did not close go with the run.
struct RegistryHandlesState : DeviceOwnedRecords<KeyHandle> {};

namespace {

std::set<KeyHandle*>& LiveHandles() {
  return Device().registry_handles.Get().live;
}

// Each call picks its own answer for these roots: opening and reading find nothing, changes are
// denied, closing and flushing succeed.
bool IsOtherRoot(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

// The handle behind key; the root HKEY_CURRENT_USER has full access. NULL for a bad handle.
const KeyHandle* Resolve(HKEY key) {
  static const KeyHandle kRootHandle{{}, KEY_ALL_ACCESS};
  if (key == HKEY_CURRENT_USER) return &kRootHandle;
  KeyHandle* handle = reinterpret_cast<KeyHandle*>(key);
  // Only the pointer's value is looked up, so a closed or made-up handle is refused without being
  // dereferenced.
  return LiveHandles().count(handle) != 0 ? handle : nullptr;
}

// The handle behind key when it was opened with any of the access bits `needed`; otherwise NULL
// and *status says why (`other_root` for the roots this registry does not keep).
const KeyHandle* Granted(HKEY key, REGSAM needed, LONG other_root, LONG* status) {
  // A handle opened with KEY_QUERY_VALUE alone shares no bit with KEY_SET_VALUE, so setting
  // through it ends in ERROR_ACCESS_DENIED. One matching bit is enough when `needed` holds
  // several.
  if (IsOtherRoot(key)) {
    *status = other_root;
    return nullptr;
  }
  const KeyHandle* handle = Resolve(key);
  *status = handle == nullptr                ? ERROR_INVALID_HANDLE
            : (handle->access & needed) == 0 ? ERROR_ACCESS_DENIED
                                             : ERROR_SUCCESS;
  return *status == ERROR_SUCCESS ? handle : nullptr;
}

// A null name counts as the empty name. The view borrows the caller's string, so anything kept
// after the call needs a copy.
std::u16string_view NameOf(LPCWSTR name) {
  return name == nullptr ? std::u16string_view() : std::u16string_view(name);
}

LONG FullPath(const KeyHandle* base, LPCWSTR sub_key, std::vector<std::u16string>* path) {
  std::vector<std::u16string> names;
  if (!RegistrySplitPath(NameOf(sub_key), &names)) return ERROR_BAD_PATHNAME;
  if (base->path.size() + names.size() > kRegistryMaxDepth) return ERROR_BAD_PATHNAME;
  *path = base->path;
  path->insert(path->end(), names.begin(), names.end());
  return ERROR_SUCCESS;
}

// A value's type and bytes into a caller's buffer: with data NULL only the size; a buffer too
// short gets ERROR_MORE_DATA and the size needed.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type != nullptr) *type = value.type;
  if (size == nullptr) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(value.data.size());
  // With a 10-byte value and *size 4, nothing is copied, *size becomes 10 and the type has already
  // been written.
  if (data != nullptr && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
  if (data != nullptr && needed != 0) memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// The common start of opening and creating: the base handle and the full path of the key.
LONG StartOpen(HKEY key, LPCWSTR sub_key, PHKEY result, LONG other_root, const KeyHandle** base,
               std::vector<std::u16string>* path) {
  // *result is cleared before the other checks, so a failed open leaves the caller a null handle.
  // The base's access is not tested here; creating does that itself.
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (IsOtherRoot(key)) return other_root;
  *base = Resolve(key);
  if (*base == nullptr) return ERROR_INVALID_HANDLE;
  return FullPath(*base, sub_key, path);
}

// The handle lives on the heap until RegCloseKey removes it from the set and deletes it.
HKEY NewHandle(std::vector<std::u16string> path, REGSAM access) {
  KeyHandle* handle = new KeyHandle{std::move(path), access};
  LiveHandles().insert(handle);
  return reinterpret_cast<HKEY>(handle);
}

}  // namespace

LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD, REGSAM access, PHKEY result) {
  const KeyHandle* base = nullptr;
  std::vector<std::u16string> path;
  LONG status = StartOpen(key, sub_key, result, ERROR_FILE_NOT_FOUND, &base, &path);
  if (status != ERROR_SUCCESS) return status;
  if (RegistryWalk(RegistryStoreTree(), path) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD, LPWSTR, DWORD, REGSAM access,
                               LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  const KeyHandle* base = nullptr;
  std::vector<std::u16string> path;
  LONG status = StartOpen(key, sub_key, result, ERROR_ACCESS_DENIED, &base, &path);
  if (status != ERROR_SUCCESS) return status;
  // All names are checked before the tree is touched, so a refused name leaves no half-made path.
  for (const std::u16string& name : path) {
    if (!RegistryNameStorable(name)) return ERROR_INVALID_PARAMETER;
  }
  RegistryKey* root = RegistryStoreTree();
  bool made = false;
  if (RegistryWalk(root, path) == nullptr) {
    // Only making a key needs this right; a key that already exists is opened without it.
    if ((base->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    // The path starts at the root, so creating it under a deleted base would bring the base back
    // as well.
    if (RegistryWalk(root, base->path) == nullptr) return ERROR_KEY_DELETED;
    RegistryWalkCreate(root, path, &made);
    // The path is captured by copy because the original is moved into the new handle below.
    RegistryStoreChanged([path](RegistryKey* tree) {
      bool created;
      RegistryWalkCreate(tree, path, &created);
    });
  }
  if (disposition != nullptr) *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(path), access);
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || IsOtherRoot(key)) return ERROR_SUCCESS;
  KeyHandle* handle = reinterpret_cast<KeyHandle*>(key);
  // Erasing comes first, so closing a handle twice gets an error instead of a second delete.
  if (LiveHandles().erase(handle) == 0) return ERROR_INVALID_HANDLE;
  delete handle;
  return ERROR_SUCCESS;
}

// The key is only checked for validity; the commit is not limited to it.
LSTATUS WINAPI RegFlushKey(HKEY key) {
  if (IsOtherRoot(key)) return ERROR_SUCCESS;
  if (Resolve(key) == nullptr) return ERROR_INVALID_HANDLE;
  return RegistryStoreCommit();
}

LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD size) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle = Granted(key, KEY_QUERY_VALUE, ERROR_FILE_NOT_FOUND, &status);
  if (handle == nullptr) return status;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  RegistryKey* k = RegistryWalk(RegistryStoreTree(), handle->path);
  // The handle is still valid but its key has gone from the tree since it was opened.
  if (k == nullptr) return ERROR_KEY_DELETED;
  RegistryValue* value = RegistryFindValue(k, NameOf(name));
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  return CopyData(*value, type, data, size);
}

LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data,
                              DWORD size) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle = Granted(key, KEY_SET_VALUE, ERROR_ACCESS_DENIED, &status);
  if (handle == nullptr) return status;
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  std::u16string value_name(NameOf(name));
  // The limit is in UTF-16 units without the terminating zero: 16383 passes, 16384 is refused.
  if (!RegistryNameStorable(value_name) || value_name.size() > 16383) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<uint8_t> bytes(data, data + size);
  RegistryKey* k = RegistryWalk(RegistryStoreTree(), handle->path);
  if (k == nullptr) return ERROR_KEY_DELETED;
  const RegistryValue* old = RegistryFindValue(k, value_name);
  // Writing the same type and bytes again records no change, so it gives the store nothing to
  // commit.
  if (old != nullptr && old->type == type && old->data == bytes) return ERROR_SUCCESS;
  RegistrySetValue(k, value_name, type, bytes);
  // Walks the path again because k belongs to the current tree. If the key is missing from the
  // tree passed in, the value is dropped and the key is not recreated.
  RegistryStoreChanged([path = handle->path, value_name, type, bytes](RegistryKey* tree) {
    if (RegistryKey* again = RegistryWalk(tree, path)) {
      RegistrySetValue(again, value_name, type, bytes);
    }
  });
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR name) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle = Granted(key, KEY_SET_VALUE, ERROR_ACCESS_DENIED, &status);
  if (handle == nullptr) return status;
  RegistryKey* k = RegistryWalk(RegistryStoreTree(), handle->path);
  if (k == nullptr) return ERROR_KEY_DELETED;
  std::u16string value_name(NameOf(name));
  // Only a deletion that succeeded here is recorded.
  if (!RegistryDeleteValue(k, value_name)) return ERROR_FILE_NOT_FOUND;
  RegistryStoreChanged([path = handle->path, value_name](RegistryKey* tree) {
    if (RegistryKey* again = RegistryWalk(tree, path)) RegistryDeleteValue(again, value_name);
  });
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR sub_key) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle =
      Granted(key, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, ERROR_ACCESS_DENIED, &status);
  if (handle == nullptr) return status;
  std::vector<std::u16string> path;
  status = FullPath(handle, sub_key, &path);
  if (status != ERROR_SUCCESS) return status;
  // Without this check an empty sub_key would delete the handle's own key, and for the root
  // `path.end() - 1` below would step before an empty vector.
  if (path.size() == handle->path.size()) return ERROR_INVALID_PARAMETER;  // no subkey named
  RegistryKey* root = RegistryStoreTree();
  RegistryKey* k = RegistryWalk(root, path);
  if (k == nullptr) return ERROR_FILE_NOT_FOUND;
  // Only a key without subkeys can be deleted; its values do not prevent it.
  if (!k->subkeys.empty()) return ERROR_ACCESS_DENIED;
  // Runs on the current tree and again on the one the store supplies, so it repeats the checks:
  // there the key may be gone or have subkeys. For {A, B, C} it finds {A, B} and deletes C from
  // it.
  auto remove = [path](RegistryKey* tree) {
    std::vector<std::u16string> parent(path.begin(), path.end() - 1);
    RegistryKey* above = RegistryWalk(tree, parent);
    RegistryKey* gone = above != nullptr ? RegistryFindSubkey(above, path.back()) : nullptr;
    if (gone != nullptr && gone->subkeys.empty()) RegistryDeleteSubkey(above, path.back());
  };
  remove(root);
  RegistryStoreChanged(remove);
  return ERROR_SUCCESS;
}

namespace {

// Copies a name into a caller's buffer of *size units (the zero included).
LONG CopyName(const std::u16string& from, LPWSTR name, LPDWORD size) {
  if (name == nullptr || size == nullptr) return ERROR_INVALID_PARAMETER;
  // A 5-unit name needs *size of at least 6 and sets it to 5 on success. When the buffer is too
  // short *size stays as it was, unlike in CopyData.
  if (*size < from.size() + 1) return ERROR_MORE_DATA;
  memcpy(name, from.data(), from.size() * sizeof(WCHAR));
  name[from.size()] = 0;
  *size = static_cast<DWORD>(from.size());
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS WINAPI RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD,
                             LPWSTR class_name, LPDWORD class_size, void*) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle = Granted(key, KEY_ENUMERATE_SUB_KEYS, ERROR_NO_MORE_ITEMS, &status);
  if (handle == nullptr) return status;
  // The class is reported as empty, even when the index turns out to be past the end.
  if (class_name != nullptr && class_size != nullptr && *class_size > 0) class_name[0] = 0;
  if (class_size != nullptr) *class_size = 0;
  RegistryKey* k = RegistryWalk(RegistryStoreTree(), handle->path);
  if (k == nullptr) return ERROR_KEY_DELETED;
  // The index is a position in the list as it is now, so changes between calls can shift what it
  // names.
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  return CopyName(k->subkeys[index].name, name, name_size);
}

LSTATUS WINAPI RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_size, LPDWORD,
                             LPDWORD type, LPBYTE data, LPDWORD size) {
  LONG status = ERROR_SUCCESS;
  const KeyHandle* handle = Granted(key, KEY_QUERY_VALUE, ERROR_NO_MORE_ITEMS, &status);
  if (handle == nullptr) return status;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  RegistryKey* k = RegistryWalk(RegistryStoreTree(), handle->path);
  if (k == nullptr) return ERROR_KEY_DELETED;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = k->values[index];
  LONG named = CopyName(value.name, name, name_size);
  // A name buffer that is too short ends the call before type, data or size is written. The
  // reverse does not hold: when the data does not fit, the name has already been copied.
  if (named != ERROR_SUCCESS) return named;
  return CopyData(value, type, data, size);
}
