// The in-memory registry tree and its name rules. See registry_tree.h.
#include "platform/registry/registry_tree.h"

#include <cstddef>

#include "platform/base/utf.h"

namespace {

// Holds keys and values in plain vectors and finds them by name through a hash index beside each
// list. Names are folded to one case for the index, while the list keeps their spelling. A search
// first brings the index up to date, so the creating calls search and then add just the new item's
// place; an erase empties the index for the next search to rebuild. Returned pointers point into
// the vectors, so adding to or erasing from the same list can leave them dangling.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1 small letters à..þ fold to À..Þ, except the division sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  // ÿ (0xFF) stays as it is, since its capital lies outside Latin-1, and so does each letter above
  // it.
  return c;
}

}  // namespace

bool RegistryNamesEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

namespace {

std::u16string Folded(std::u16string_view name) {
  std::u16string out(name);
  for (char16_t& c : out) c = FoldCase(c);
  return out;
}

// The index of list, made again when it no longer has one entry per item (a list changed by
// hand, or an erase).
template <typename Item>
RegistryNameIndex& IndexOf(std::vector<Item>& list, RegistryNameIndex& index) {
  if (index.size() != list.size()) {
    index.clear();
    // emplace keeps the first of two names that fold alike, so a search finds the earlier item.
    // Such an index stays shorter than its list and is made again on each search.
    for (size_t i = 0; i < list.size(); ++i) index.emplace(Folded(list[i].name), i);
  }
  return index;
}

template <typename Item>
Item* Find(std::vector<Item>& list, RegistryNameIndex& index, std::u16string_view name) {
  RegistryNameIndex& names = IndexOf(list, index);
  auto it = names.find(Folded(name));
  return it == names.end() ? nullptr : &list[it->second];
}

template <typename Item>
bool Erase(std::vector<Item>& list, RegistryNameIndex& index, std::u16string_view name) {
  RegistryNameIndex& names = IndexOf(list, index);
  auto it = names.find(Folded(name));
  if (it == names.end()) return false;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(it->second));
  index.clear();  // the places after it moved
  return true;
}

}  // namespace

// The subkeys move to a flat list and are taken off its end, each handing its own subkeys to that
// list before it dies. So its own destructor finds nothing below it, however long the chain of
// keys.
RegistryKey::~RegistryKey() {
  std::vector<RegistryKey> below = std::move(subkeys);
  while (!below.empty()) {
    RegistryKey last = std::move(below.back());
    below.pop_back();
    for (RegistryKey& sub : last.subkeys) below.push_back(std::move(sub));
    last.subkeys.clear();
  }
}

RegistryKey RegistryNewKey(std::u16string_view name) {
  RegistryKey key;
  key.name = std::u16string(name);
  return key;
}

RegistryKey* RegistryFindSubkey(RegistryKey* key, std::u16string_view name) {
  return Find(key->subkeys, key->subkey_index, name);
}

const RegistryKey* RegistryFindSubkey(const RegistryKey* key, std::u16string_view name) {
  // The cast is needed because a search may rebuild the index: even this const form can write to
  // the key.
  return RegistryFindSubkey(const_cast<RegistryKey*>(key), name);
}

RegistryValue* RegistryFindValue(RegistryKey* key, std::u16string_view name) {
  return Find(key->values, key->value_index, name);
}

RegistryKey* RegistryWalk(RegistryKey* key, const std::vector<std::u16string>& path) {
  for (const std::u16string& name : path) {
    if (key == nullptr) return nullptr;
    key = RegistryFindSubkey(key, name);
  }
  return key;
}

RegistryKey* RegistryWalkCreate(RegistryKey* key, const std::vector<std::u16string>& path,
                                bool* created) {
  *created = false;
  for (const std::u16string& name : path) {
    RegistryKey* sub = RegistryFindSubkey(key, name);
    if (sub == nullptr) {
      key->subkeys.push_back(RegistryNewKey(name));
      // The search above left the index matching the list, so one entry for the last place keeps
      // them matched without a rebuild.
      key->subkey_index.emplace(Folded(name), key->subkeys.size() - 1);
      sub = &key->subkeys.back();
      *created = true;
    }
    key = sub;
  }
  return key;
}

RegistryValue* RegistrySetValue(RegistryKey* key, std::u16string_view name, DWORD type,
                                std::vector<uint8_t> data) {
  RegistryValue* value = RegistryFindValue(key, name);
  if (value == nullptr) {
    RegistryValue added;
    added.name = std::u16string(name);
    added.type = type;
    added.data = std::move(data);
    key->values.push_back(std::move(added));
    key->value_index.emplace(Folded(name), key->values.size() - 1);
    return &key->values.back();
  }
  value->type = type;
  value->data = std::move(data);
  return value;
}

bool RegistryDeleteValue(RegistryKey* key, std::u16string_view name) {
  return Erase(key->values, key->value_index, name);
}

bool RegistryDeleteSubkey(RegistryKey* key, std::u16string_view name) {
  return Erase(key->subkeys, key->subkey_index, name);
}

bool RegistrySplitPath(std::u16string_view path, std::vector<std::u16string>* names) {
  names->clear();
  size_t start = 0;
  while (start < path.size()) {
    // Tested only while text remains, so exactly 512 names pass and a 513th fails. On false, names
    // keeps what was split so far.
    if (names->size() == kRegistryMaxDepth) return false;
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end == start) return false;  // leading backslash or two in a row
    if (end - start > kRegistryMaxNameLength) return false;
    names->emplace_back(path.substr(start, end - start));
    // For "a\b" start goes 0, 2, 4 and the loop ends; for "a\" it reaches 2, the size, so no empty
    // last name is made.
    start = end + 1;
  }
  return true;
}

bool RegistryNameStorable(std::u16string_view name) {
  for (char16_t c : name) {
    if (c == 0 || c == u'\n' || c == u'\r') return false;
  }
  return Utf16Paired(name);
}
