// The decoder on the search's path: decoding the whole compiled-in collection, as MB/s of
// output, beside a plain byte-loop decoder and memcpy of the same bytes in the same run; the
// ratios are reported by BM_DecodeRatios (over_byte_loop must stay at 2 or more). And the
// compressor: the collection's compressed size with the optimal parse beside a plain greedy parse,
// and the time to pack it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/fastest_run.h"
#include "content/container_body.h"
#include "content/content_container.h"
#include "content/palmdoc_decode.h"
#include "content/palmdoc_reference.h"
#include "resources/resource_tables.h"
#include "tools/pack/palmdoc_compress.h"

namespace {

struct Packed {
  ContainerBody body;
};

const std::vector<Packed>& Containers() {
  static const std::vector<Packed> kAll = [] {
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
  return kAll;
}

const std::vector<std::vector<uint8_t>>& Streams() {
  static const std::vector<std::vector<uint8_t>> kAll = [] {
    std::vector<std::vector<uint8_t>> v;
    for (const Packed& p : Containers()) {
      std::vector<uint8_t> out(p.body.DecompressedLength);
      PalmDocDecode(p.body.Compressed, p.body.CompressedLength, out.data(), out.size());
      v.push_back(std::move(out));
    }
    return v;
  }();
  return kAll;
}

size_t TotalDecompressed() {
  size_t total = 0;
  for (const auto& s : Streams()) total += s.size();
  return total;
}

using Decoder = PalmDocResult (*)(const uint8_t*, size_t, uint8_t*, size_t);

void DecodeAll(Decoder decode, uint8_t* out) {
  for (const Packed& p : Containers()) {
    decode(p.body.Compressed, p.body.CompressedLength, out, p.body.DecompressedLength);
    benchmark::DoNotOptimize(out);
  }
  benchmark::ClobberMemory();
}

void CopyAll(uint8_t* out) {
  for (const auto& s : Streams()) {
    std::memcpy(out, s.data(), s.size());
    benchmark::DoNotOptimize(out);
  }
  benchmark::ClobberMemory();
}

void BM_DecodeCollection(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  for (auto _ : state) DecodeAll(PalmDocDecode, out.data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}
BENCHMARK(BM_DecodeCollection);

// A decoder of the usual shape: one token at a time, one byte copied at a time.
void BM_DecodeCollectionByteLoop(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  for (auto _ : state) DecodeAll(PalmDocDecodeByteLoop, out.data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}
BENCHMARK(BM_DecodeCollectionByteLoop);

// The ceiling: copying the same decompressed bytes.
void BM_MemcpyCollection(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  for (auto _ : state) CopyAll(out.data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalDecompressed()));
}
BENCHMARK(BM_MemcpyCollection);

// The three side by side, interleaved so that they see the same machine: the fast decoder's
// output rate (gb_per_s, at least 1), its speed over the byte loop (over_byte_loop, at least 2)
// and the share of memcpy's speed it reaches (of_memcpy).
void BM_DecodeRatios(benchmark::State& state) {
  std::vector<uint8_t> out(65536);
  double fast = 1e9, loop = 1e9, copy = 1e9;
  for (auto _ : state) {
    fast = std::min(fast, Fastest(5, [&] { DecodeAll(PalmDocDecode, out.data()); }));
    loop = std::min(loop, Fastest(5, [&] { DecodeAll(PalmDocDecodeByteLoop, out.data()); }));
    copy = std::min(copy, Fastest(5, [&] { CopyAll(out.data()); }));
  }
  state.counters["gb_per_s"] = static_cast<double>(TotalDecompressed()) / fast / 1e9;
  state.counters["over_byte_loop"] = loop / fast;
  state.counters["of_memcpy"] = copy / fast;
}
BENCHMARK(BM_DecodeRatios)->Unit(benchmark::kMillisecond)->Iterations(20);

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
