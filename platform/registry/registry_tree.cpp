// The in-memory registry tree and its name rules. See registry_tree.h.
#include "platform/registry/registry_tree.h"

#include <algorithm>

namespace {

char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1 small letters à..þ fold to À..Þ, except the division sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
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

RegistryKey* RegistryFindSubkey(RegistryKey* key, std::u16string_view name) {
  for (RegistryKey& sub : key->subkeys) {
    if (RegistryNamesEqual(sub.name, name)) return &sub;
  }
  return nullptr;
}

const RegistryKey* RegistryFindSubkey(const RegistryKey* key, std::u16string_view name) {
  return RegistryFindSubkey(const_cast<RegistryKey*>(key), name);
}

RegistryValue* RegistryFindValue(RegistryKey* key, std::u16string_view name) {
  for (RegistryValue& value : key->values) {
    if (RegistryNamesEqual(value.name, name)) return &value;
  }
  return nullptr;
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
      key->subkeys.push_back(RegistryKey{name, {}, {}});
      sub = &key->subkeys.back();
      *created = true;
    }
    key = sub;
  }
  return key;
}

void RegistrySetValue(RegistryKey* key, std::u16string_view name, DWORD type,
                      std::vector<uint8_t> data) {
  RegistryValue* value = RegistryFindValue(key, name);
  if (value == nullptr) {
    key->values.push_back(RegistryValue{std::u16string(name), type, std::move(data)});
    return;
  }
  value->type = type;
  value->data = std::move(data);
}

bool RegistryDeleteValue(RegistryKey* key, std::u16string_view name) {
  auto it = std::find_if(key->values.begin(), key->values.end(),
                         [&](const RegistryValue& v) { return RegistryNamesEqual(v.name, name); });
  if (it == key->values.end()) return false;
  key->values.erase(it);
  return true;
}

bool RegistryDeleteSubkey(RegistryKey* key, std::u16string_view name) {
  auto it = std::find_if(key->subkeys.begin(), key->subkeys.end(),
                         [&](const RegistryKey& k) { return RegistryNamesEqual(k.name, name); });
  if (it == key->subkeys.end()) return false;
  key->subkeys.erase(it);
  return true;
}

bool RegistrySplitPath(std::u16string_view path, std::vector<std::u16string>* names) {
  names->clear();
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end == start) return false;  // leading backslash or two in a row
    if (end - start > 255) return false;
    names->emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

bool RegistryNameStorable(std::u16string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == 0 || c == u'\n' || c == u'\r') return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}
