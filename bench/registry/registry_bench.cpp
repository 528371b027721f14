// The registry file's cost as it grows: parsing and saving files of 1 K, 10 K and 100 K values
// (the time must grow linearly: 100 K within 20 x the 10 K figure), and a whole headless reader
// run on a settings file of 1 MB beside a run on the usual small one (target: within 2 x the
// small run plus the parse of the big file). All figures come from the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/registry/registry_file.h"
#include "platform/registry/registry_text.h"

// Passed to posix_spawn below, so the reader starts with this process's own environment; POSIX
// leaves the declaration to the program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Holds the key and its values without the version line a file starts with, so whoever uses it has
// to put that line in front.
const char kReaderKey[] =
    "[HKEY_CURRENT_USER\\Software\\Quillmere\\Orvantis]\n"
    "\"FontAsciiBase\"=dword:00000061\n\"Flags\"=dword:d1140040\n\"Lesson\"=dword:00000003\n"
    "\"LastPosition\"=dword:00000002\n\"Bookmarks\"=hex:03,00,07,00,00,00\n";

// A settings file with the reader's key and `values` more values, a hundred to a key.
std::string SettingsText(int values) {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  text += kReaderKey;
  for (int i = 0; i < values; ++i) {
    // True at 0, 100, 200 and so on, so 1000 values make ten keys, Key0 to Key900. Being true at 0
    // also keeps the first of these values out of the reader's own key.
    if (i % 100 == 0)
      text += "\n[HKEY_CURRENT_USER\\Software\\Other\\Key" + std::to_string(i) + "]\n";
    text += "\"Value" + std::to_string(i) + "\"=\"some text " + std::to_string(i * 7) + "\"\n";
  }
  return text;
}

// A text of about `bytes` bytes.
std::string SettingsTextOfSize(size_t bytes) {
  // Grows by half each time (1000, 1500, 2250, 3375) until the text is long enough, so the result
  // is never shorter than asked but can be well over it.
  int values = 1000;
  while (SettingsText(values).size() < bytes) values += values / 2;
  return SettingsText(values);
}

std::string TempFolder() {
  // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
  // the folder's real name.
  std::string pattern = "/tmp/orvbenchXXXXXX";
  if (const char* tmp = std::getenv("TMPDIR")) pattern = std::string(tmp) + "/orvbenchXXXXXX";
  return mkdtemp(pattern.data()) ? pattern : "/tmp";
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Parses into a new, empty root on every call, so no run meets keys left by an earlier one. The
// time is taken before root goes out of scope, which leaves freeing the tree out of the figure.
double ParseSeconds(const std::string& text) {
  auto start = Clock::now();
  RegistryKey root;
  std::string error;
  RegistryParseText(text.data(), text.size(), &root, &error);
  benchmark::DoNotOptimize(root.subkeys.size());
  return Seconds(start);
}

double SaveSeconds(const std::string& text, const std::string& path) {
  RegistryKey root;
  std::string error;
  RegistryParseText(text.data(), text.size(), &root, &error);
  // The clock starts only after the parse, so the figure covers turning the tree into text and
  // writing the file.
  auto start = Clock::now();
  RegistryFileSave(path, RegistryWriteText(root), 0600);
  return Seconds(start);
}

void BM_RegistryParse(benchmark::State& state) {
  std::string text = SettingsText(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(ParseSeconds(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  // The fit is made against the number of values (1000, 10000, 100000), not the bytes.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegistryParse)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RegistrySave(benchmark::State& state) {
  std::string text = SettingsText(static_cast<int>(state.range(0)));
  std::string folder = TempFolder(), path = folder + "/user.reg";
  for (auto _ : state) state.SetIterationTime(SaveSeconds(text, path));
  // rmdir removes only an empty folder, so the saved file has to go first.
  unlink(path.c_str());
  rmdir(folder.c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegistrySave)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One headless run of the reader: start, page twice, bookmark, quit (its settings saved).
double ReaderRunSeconds(const std::string& folder, const std::string& settings) {
  std::string registry = folder + "/user.reg", script = folder + "/run.script";
  // Written afresh for each run, because the reader saves its settings when it quits. Each unnamed
  // stream closes at the end of its statement, so both files are complete before the child starts.
  std::ofstream(registry, std::ios::binary) << settings;
  std::ofstream(script) << "key Down\nkey Down\ncommand 123\nquit\n";
  const char* argv[] = {ORV_READER, "--headless",   "--registry", registry.c_str(),
                        "--script", script.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the child's standard error to /dev/null.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // From here to the return of waitpid: process start, loading the settings, the script, saving
  // and exit all count, but preparing the files does not.
  auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, ORV_READER, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    return -1;
  }
  int status = 0;
  waitpid(child, &status, 0);
  double seconds = Seconds(start);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The best of several tries: the figure of the work, not of the machine's other load.
template <typename F>
double Best(int tries, F measure) {
  // A starting value in seconds far above any real measurement, so the first try replaces it.
  double best = 1e9;
  for (int i = 0; i < tries; ++i) best = std::min(best, measure());
  return best;
}

// Takes every figure inside a single iteration, so that the ratios compare work done close
// together on the same machine. The time reported for the benchmark itself is the big run's; the
// rest appear as counters.
void BM_RegistryGrowthAndBigSettingsRun(benchmark::State& state) {
  std::string folder = TempFolder();
  std::string text10k = SettingsText(10000), text100k = SettingsText(100000);
  std::string small = std::string("Windows Registry Editor Version 5.00\n\n") + kReaderKey;
  std::string big = SettingsTextOfSize(1 << 20);
  double parse10k = 0, parse100k = 0, save10k = 0, save100k = 0, parse_big = 0, small_run = 0,
         big_run = 0;
  std::string path = folder + "/saved.reg";
  for (auto _ : state) {
    parse10k = Best(5, [&] { return ParseSeconds(text10k); });
    parse100k = Best(3, [&] { return ParseSeconds(text100k); });
    save10k = Best(5, [&] { return SaveSeconds(text10k, path); });
    save100k = Best(3, [&] { return SaveSeconds(text100k, path); });
    parse_big = Best(3, [&] { return ParseSeconds(big); });
    small_run = Best(5, [&] { return ReaderRunSeconds(folder, small); });
    big_run = Best(5, [&] { return ReaderRunSeconds(folder, big); });
    state.SetIterationTime(big_run);
  }
  std::system(("rm -rf '" + folder + "'").c_str());
  // Ten times the values should take about ten times as long: 4 ms growing to 48 ms gives 12,
  // within the target of 20, while quadratic work would come near 100.
  double parse_growth = parse100k / parse10k, save_growth = save100k / save10k;
  // The parse is added to the small run because a bigger file must at least be parsed. With a
  // small run of 20 ms, a parse of 10 ms and a big run of 45 ms the ratio is 1.5.
  double run_ratio = big_run / (small_run + parse_big);
  state.counters["parse_100k_of_10k"] = parse_growth;
  state.counters["save_100k_of_10k"] = save_growth;
  state.counters["big_run_ms"] = big_run * 1000;
  state.counters["small_run_ms"] = small_run * 1000;
  state.counters["big_parse_ms"] = parse_big * 1000;
  state.counters["run_ratio"] = run_ratio;
  std::fprintf(stderr,
               "registry: parse 100K/10K %.1f, save 100K/10K %.1f (targets <= 20); run on %zu KB "
               "settings %.1f ms, small %.1f ms + parse %.1f ms: ratio %.2f (target <= 2)\n",
               parse_growth, save_growth, big.size() / 1024, big_run * 1000, small_run * 1000,
               parse_big * 1000, run_ratio);
}
// One iteration is enough, since Best already repeats each measurement three or five times within
// it.
BENCHMARK(BM_RegistryGrowthAndBigSettingsRun)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
