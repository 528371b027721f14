// The decoder on the search's path: decoding the whole compiled-in collection, as MB/s of
// output, beside memcpy of the same bytes in the same run. And the compressor: the collection's
// compressed size with the optimal parse beside a plain greedy parse, and the time to pack it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"
#include "resources/resource_tables.h"
#include "tools/pack/palmdoc_compress.h"

namespace {

struct Packed {
  ContainerBody body;
};

const std::vector<Packed>& Containers() {
  static const std::vector<Packed> all = [] {
    std::vector<Packed> v;
    size_t count = 0;
    const ResourceEntry* entries = ProgramResources(&count);
    for (size_t i = 0; i < count; ++i) {
      if (entries[i].kind != kResourceRcdata) continue;
      const uint8_t* bytes = static_cast<const uint8_t*>(entries[i].data);
      Packed p;
      if (ContainerParseBody(bytes + kContainerBodyOffset, entries[i].size - kContainerBodyOffset,
                             &p.body) == 0) {
        v.push_back(p);
      }
    }
    return v;
  }();
  return all;
}

const std::vector<std::vector<uint8_t>>& Streams() {
  static const std::vector<std::vector<uint8_t>> all = [] {
    std::vector<std::vector<uint8_t>> v;
    for (const Packed& p : Containers()) {
      std::vector<uint8_t> out(p.body.decompressedLength);
      PalmDocDecode(p.body.compressed, p.body.compressedLength, out.data(), out.size());
      v.push_back(std::move(out));
    }
    return v;
  }();
  return all;
}

size_t TotalDecompressed() {
  size_t total = 0;
  for (const auto& s : Streams()) total += s.size();
  return total;
}

void BM_DecodeCollection(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  for (auto _ : state) {
    for (const Packed& p : Containers()) {
      PalmDocDecode(p.body.compressed, p.body.compressedLength, out.data(),
                    p.body.decompressedLength);
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}
BENCHMARK(BM_DecodeCollection);

// The baseline: copying the same decompressed bytes.
void BM_MemcpyCollection(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  for (auto _ : state) {
    for (const auto& s : Streams()) {
      std::memcpy(out.data(), s.data(), s.size());
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}
BENCHMARK(BM_MemcpyCollection);

void CompressCollection(benchmark::State& state, PalmDocParse parse) {
  size_t compressed = 0;
  for (auto _ : state) {
    compressed = 0;
    for (const auto& s : Streams()) compressed += PalmDocCompress(s.data(), s.size(), parse).size();
  }
  size_t greedy = 0;
  for (const auto& s : Streams()) {
    greedy += PalmDocCompress(s.data(), s.size(), PalmDocParse::kGreedy).size();
  }
  state.counters["compressed_bytes"] = static_cast<double>(compressed);
  state.counters["of_greedy"] = static_cast<double>(compressed) / static_cast<double>(greedy);
  state.counters["of_input"] =
      static_cast<double>(compressed) / static_cast<double>(TotalDecompressed());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}

void BM_CompressCollectionOptimal(benchmark::State& state) {
  CompressCollection(state, PalmDocParse::kOptimal);
}
BENCHMARK(BM_CompressCollectionOptimal)->Unit(benchmark::kMillisecond);

void BM_CompressCollectionGreedy(benchmark::State& state) {
  CompressCollection(state, PalmDocParse::kGreedy);
}
BENCHMARK(BM_CompressCollectionGreedy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
