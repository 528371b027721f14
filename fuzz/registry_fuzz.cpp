// libFuzzer target for the registry file's text, which a person may have edited: the parser
// must refuse or accept any bytes without a crash, and what it takes (the whole file or its good
// lines) must write out as a text that reads back whole to the same tree (the writer's text is a
// fixed point).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/registry/registry_text.h"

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
  if (RegistryWriteText(again) != written) __builtin_trap();
  return 0;
}
