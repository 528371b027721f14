// libFuzzer target for the registry file's text, which a person may have edited: the parser
// must refuse or accept any bytes without a crash, and what it accepts must write out as a text
// that reads back to the same tree (the writer's text is a fixed point).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/registry/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegistryKey root;
  std::string error;
  if (!RegistryParseText(reinterpret_cast<const char*>(data), size, &root, &error)) return 0;
  const std::string written = RegistryWriteText(root);
  RegistryKey again;
  if (!RegistryParseText(written.data(), written.size(), &again, &error)) __builtin_trap();
  if (RegistryWriteText(again) != written) __builtin_trap();
  return 0;
}
