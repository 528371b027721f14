// Runs the fuzz target once over every file named on the command line (or every file in the
// folders named), so that the normal and the sanitizer builds exercise it as a test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

static void RunFile(const fs::path& path, size_t* runs) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  // Every prefix too: truncated containers are the commonest damage.
  for (size_t n = 0; n < bytes.size() && n < 64; ++n) LLVMFuzzerTestOneInput(bytes.data(), n);
  ++*runs;
}

int main(int argc, char** argv) {
  size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    if (fs::is_directory(p)) {
      for (const auto& e : fs::directory_iterator(p)) RunFile(e.path(), &runs);
    } else {
      RunFile(p, &runs);
    }
  }
  std::printf("replayed %zu inputs\n", runs);
  return runs > 0 ? 0 : 1;
}
