// Device-internal: the registry as a tree of keys and values in memory, with the name rules of
// the registry (names compare without regard to case and keep their spelling). Pure data and
// functions over it: no files, no handles, nothing of the window system, so the text parser and
// writer (registry_text.h) can be tested and fuzzed alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/wintypes.h"

// The registry's own limits on key paths: a key name holds at most 255 characters, and a path
// at most 512 names. They also bound the depth of the tree that the file and the calls can make.
constexpr size_t kRegistryMaxNameLength = 255;
constexpr size_t kRegistryMaxDepth = 512;

struct RegistryValue {
  std::u16string name;  // empty: the key's default value
  DWORD type = 0;
  std::vector<uint8_t> data;
  std::vector<std::string> comments;  // the file's "; ..." lines just above the value
};

// Names to places in a key's list, by the folded name; rebuilt whenever it no longer matches
// the list, so lookups and inserts stay constant-time in keys of 100,000 values.
using RegistryNameIndex = std::unordered_map<std::u16string, size_t>;

struct RegistryKey {
  std::u16string name;  // empty for the root (HKEY_CURRENT_USER)
  std::vector<RegistryValue> values;
  std::vector<RegistryKey> subkeys;
  std::vector<std::string> comments;      // "; ..." lines just above the key's section
  std::vector<std::string> end_comments;  // the root only: comment lines at the end of the file
  RegistryNameIndex value_index;
  RegistryNameIndex subkey_index;

  // Moved, never copied: a copy would recurse by the depth of the keys.
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey(RegistryKey&&) = default;
  RegistryKey& operator=(const RegistryKey&) = delete;
  RegistryKey& operator=(RegistryKey&&) = default;
  // Frees the keys below one level at a time, so that no depth of keys recurses.
  ~RegistryKey();
};

// A key with this name and nothing in it.
RegistryKey RegistryNewKey(std::u16string_view name);

// Case-insensitive equality of key or value names (ASCII and Latin-1 letters fold).
bool RegistryNamesEqual(std::u16string_view a, std::u16string_view b);

RegistryKey* RegistryFindSubkey(RegistryKey* key, std::u16string_view name);
const RegistryKey* RegistryFindSubkey(const RegistryKey* key, std::u16string_view name);
RegistryValue* RegistryFindValue(RegistryKey* key, std::u16string_view name);
// Walks a path of names from key; NULL when a key on the way is missing.
RegistryKey* RegistryWalk(RegistryKey* key, const std::vector<std::u16string>& path);
// The same, making the missing keys (they take the spelling of path). *created says whether any
// key was made.
RegistryKey* RegistryWalkCreate(RegistryKey* key, const std::vector<std::u16string>& path,
                                bool* created);
// Sets (adds or replaces) a value; a replaced value keeps its place, its name's spelling and its
// comments. Returns the value in its key.
RegistryValue* RegistrySetValue(RegistryKey* key, std::u16string_view name, DWORD type,
                                std::vector<uint8_t> data);
bool RegistryDeleteValue(RegistryKey* key, std::u16string_view name);
bool RegistryDeleteSubkey(RegistryKey* key, std::u16string_view name);

// Splits "a\b\c" into names. An empty text gives no names; a trailing backslash is allowed.
// false for a leading backslash, an empty name inside the path, a name longer than
// kRegistryMaxNameLength units or more than kRegistryMaxDepth names.
bool RegistrySplitPath(std::u16string_view path, std::vector<std::u16string>* names);
// Whether a key or value name can be kept in the registry file (no line breaks, no zero unit,
// no unpaired surrogate).
bool RegistryNameStorable(std::u16string_view name);
