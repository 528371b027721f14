// libFuzzer target for the registry file's text, which a person may have edited: the parser
// must refuse or accept any bytes without a crash, and what it takes (the whole file or its good
// lines) must write out as a text that reads back whole to the same tree (names, types, bytes,
// comments and order), and the writer's text is a fixed point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/registry_text.h"

namespace {

bool SameValues(const RegistryKey& a, const RegistryKey& b) {
  if (a.name != b.name || a.comments != b.comments || a.values.size() != b.values.size() ||
      a.subkeys.size() != b.subkeys.size()) {
    return false;
  }
  for (size_t i = 0; i < a.values.size(); ++i) {
    const RegistryValue &x = a.values[i], &y = b.values[i];
    if (x.name != y.name || x.type != y.type || x.data != y.data || x.comments != y.comments) {
      return false;
    }
  }
  return true;
}

// The two trees key by key, with a list of pairs in place of recursion (keys go 512 deep).
bool SameTree(const RegistryKey& a, const RegistryKey& b) {
  if (a.end_comments != b.end_comments) return false;
  std::vector<std::pair<const RegistryKey*, const RegistryKey*>> pending = {{&a, &b}};
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (!SameValues(*x, *y)) return false;
    for (size_t i = 0; i < x->subkeys.size(); ++i) {
      pending.push_back({&x->subkeys[i], &y->subkeys[i]});
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegistryKey root;
  std::string error;
  if (RegistryParseText(reinterpret_cast<const char*>(data), size, &root, &error) ==
      RegistryParse::kRefused) {
    return 0;
  }
  const std::string written = RegistryWriteText(root);
  RegistryKey again;
  if (RegistryParseText(written.data(), written.size(), &again, &error) != RegistryParse::kWhole) {
    __builtin_trap();
  }
  if (!SameTree(root, again)) __builtin_trap();
  if (RegistryWriteText(again) != written) __builtin_trap();
  return 0;
}
