// Reading script text as standard input brings it: the bytes per second must stay the same from
// 10 K to 1 M lines (linear time), and for a line far past the bound fed in small pieces, which
// is dropped as it comes (no search over the same bytes twice).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/script/script_lines.h"

namespace {

size_t Take(ScriptLines* lines) {
  size_t taken = 0;
  std::string_view line;
  while (ScriptLinesNext(lines, &line) != ScriptLineKind::kNone) ++taken;
  return taken;
}

void Feed(benchmark::State& state, const std::string& text, size_t piece) {
  for (auto _ : state) {
    ScriptLines lines;
    size_t taken = 0;
    for (size_t at = 0; at < text.size(); at += piece) {
      ScriptLinesAdd(&lines, std::string_view(text).substr(at, piece));
      taken += Take(&lines);
    }
    ScriptLinesEnd(&lines);
    taken += Take(&lines);
    benchmark::DoNotOptimize(taken);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ScriptLinesShortLines(benchmark::State& state) {
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += i % 2 ? "key Down\n" : "# comment\n";
  Feed(state, text, 4096);
}
BENCHMARK(BM_ScriptLinesShortLines)->Arg(10000)->Arg(100000)->Arg(1000000);

void BM_ScriptLinesOneEndlessLine(benchmark::State& state) {
  Feed(state, std::string(static_cast<size_t>(state.range(0)), 'x'), 64);
}
BENCHMARK(BM_ScriptLinesOneEndlessLine)->Arg(1 << 20)->Arg(1 << 24);

}  // namespace
