// Search Again for a text found nowhere: SearchNext with no article shown walks all 235
// articles, each unpacked and scanned, and then says "Not Found!" (on a headless device the box
// ends at once). Beside it, in the same run, the time to unpack all 235 articles alone: the
// search may cost at most 1.3 times that (BM_SearchRatio's of_decoding). Also a text found only
// in the last article the walk visits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/fastest_run.h"
#include "content/content_container.h"
#include "content/content_store.h"
#include "platform/device.h"
#include "search/search.h"
#include "search/stream_find.h"
#include "shell/common/app_state.h"

namespace {

// Typed as a reader would, found in none of the articles (checked before measuring).
constexpr char kNowhere[] = "there is no such text";

void UnpackAll() {
  for (int n = 1; n <= kArticleCount; ++n) {
    BYTE* stream = LoadContent(n, nullptr);
    benchmark::DoNotOptimize(stream);
    ReleaseContent(stream);
  }
}

int CountEverywhere(const char* text) {
  int hits = 0;
  for (int n = 1; n <= kArticleCount; ++n) {
    BYTE* stream = LoadContent(n, nullptr);
    if (stream && SearchStream(stream, 0, text, false) != 0) ++hits;
    ReleaseContent(stream);
  }
  return hits;
}

// A reader with no article shown and the given search text: Lesson 0, so the walk visits
// articles 1 to 235.
void Prepare(const char* text) {
  ClearAppState(DeviceInstance());
  std::strncpy(g_app.SearchString, text, kSearchStringBytes - 1);
}

// A piece of the last article that no other article holds.
std::string OnlyInTheLast() {
  size_t length = 0;
  BYTE* last = LoadContent(kArticleCount, nullptr, &length);
  std::string found;
  for (size_t at = length / 2; at + 12 < length && found.empty(); at += 12) {
    std::string piece(reinterpret_cast<const char*>(last + at), 12);
    if (piece.find('\0') == std::string::npos && CountEverywhere(piece.c_str()) == 1) found = piece;
  }
  ReleaseContent(last);
  return found;
}

void BM_UnpackAllArticles(benchmark::State& state) {
  ScopedDevice device;
  for (auto _ : state) UnpackAll();
}
BENCHMARK(BM_UnpackAllArticles)->Unit(benchmark::kMillisecond);

void BM_SearchFoundNowhere(benchmark::State& state) {
  ScopedDevice device;
  if (CountEverywhere(kNowhere) != 0) {
    state.SkipWithError("the text is in the collection");
    return;
  }
  Prepare(kNowhere);
  for (auto _ : state) benchmark::DoNotOptimize(SearchNext(nullptr));
}
BENCHMARK(BM_SearchFoundNowhere)->Unit(benchmark::kMillisecond);

void BM_SearchFoundInTheLastArticle(benchmark::State& state) {
  ScopedDevice device;
  const std::string text = OnlyInTheLast();
  if (text.empty()) {
    state.SkipWithError("no piece of the last article is unique");
    return;
  }
  for (auto _ : state) {
    Prepare(text.c_str());
    benchmark::DoNotOptimize(SearchNext(nullptr));  // no view: the hit is not shown
  }
}
BENCHMARK(BM_SearchFoundInTheLastArticle)->Unit(benchmark::kMillisecond);

// The scan alone, over every article already unpacked.
void BM_ScanAllArticles(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> streams;
  size_t total = 0;
  for (int n = 1; n <= kArticleCount; ++n) {
    size_t length = 0;
    BYTE* s = LoadContent(n, nullptr, &length);
    streams.emplace_back(s, s + length + 2);
    total += length;
    ReleaseContent(s);
  }
  for (auto _ : state) {
    for (const auto& s : streams)
      benchmark::DoNotOptimize(SearchStreamBounded(s.data(), s.size(), 0, kNowhere, false));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_ScanAllArticles);

// The two interleaved: the search for a text found nowhere as a multiple of unpacking alone
// (of_decoding, at most 1.3).
void BM_SearchRatio(benchmark::State& state) {
  ScopedDevice device;
  Prepare(kNowhere);
  double search = 1e9, unpack = 1e9;
  for (auto _ : state) {
    search = std::min(search, Fastest(3, [] { SearchNext(nullptr); }));
    unpack = std::min(unpack, Fastest(3, UnpackAll));
  }
  state.counters["of_decoding"] = search / unpack;
}
BENCHMARK(BM_SearchRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
