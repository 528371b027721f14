// What the desktop window costs beside the headless reader, both measured in the same run: the
// peak resident memory of a whole run, and the time from the start of the process to its first
// frame (the desktop: the first article's blue title visible in the window on a private Xvfb;
// headless: the PNG of a first `shot` written). Targets: the desktop at most 3 x the headless
// reader's peak memory, and its first frame within 100 ms.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "bench/desktop/desktop_measure.h"

namespace {

struct Run {
  double first_frame_ms = -1;
  double peak_mb = -1;
};

Run Desktop(const XvfbServer& xvfb, const std::string& folder) {
  Run run;
  ChildProcess child;
  std::string error;
  auto start = BenchClock::now();
  if (!ChildStart({ORV_READER, "--registry", folder + "/user.reg"},
                  {"DISPLAY=" + xvfb.Name(), "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + folder},
                  &child, &error)) {
    return run;
  }
  unsigned long window = 0;
  if (Poll(
          [&] {
            if (!window) window = FindMapped(xvfb, "Tamsel");
            return window && WindowShows(xvfb, window, IsPureBlue, 20);
          },
          std::chrono::seconds(10))) {
    run.first_frame_ms = MsSince(start);
  }
  if (window) CloseWindowAsButton(xvfb, window);
  if (!ChildWait(&child, std::chrono::seconds(10))) ChildKill(&child);
  run.peak_mb = child.peak_rss_kb / 1024.0;
  return run;
}

Run Headless(const std::string& folder) {
  Run run;
  std::string shot = folder + "/first.png", script = folder + "/first.script";
  std::ofstream(script) << "shot " << shot << "\nquit\n";
  std::remove(shot.c_str());
  ChildProcess child;
  std::string error;
  auto start = BenchClock::now();
  if (!ChildStart(
          {ORV_READER, "--headless", "--registry", folder + "/user.reg", "--script", script},
          {"XDG_CONFIG_HOME=" + folder}, &child, &error)) {
    return run;
  }
  if (Poll(
          [&] {
            struct stat info;
            return stat(shot.c_str(), &info) == 0 && info.st_size > 0;
          },
          std::chrono::seconds(10))) {
    run.first_frame_ms = MsSince(start);
  }
  if (!ChildWait(&child, std::chrono::seconds(10))) ChildKill(&child);
  run.peak_mb = child.peak_rss_kb / 1024.0;
  return run;
}

void BM_DesktopBesideHeadless(benchmark::State& state) {
  XvfbServer xvfb;
  std::string error;
  if (!xvfb.Start(1280, 1024, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string folder = MakeTempFolder("desktop-bench");
  Run desktop_sum{0, 0}, headless_sum{0, 0};
  int runs = 0;
  for (auto _ : state) {
    Run headless = Headless(folder);
    Run desktop = Desktop(xvfb, folder);
    if (desktop.first_frame_ms < 0 || headless.first_frame_ms < 0) {
      state.SkipWithError("a reader did not show its first frame");
      return;
    }
    state.SetIterationTime(desktop.first_frame_ms / 1000.0);
    desktop_sum.first_frame_ms += desktop.first_frame_ms;
    desktop_sum.peak_mb += desktop.peak_mb;
    headless_sum.first_frame_ms += headless.first_frame_ms;
    headless_sum.peak_mb += headless.peak_mb;
    ++runs;
  }
  if (runs == 0) return;
  auto mean = [&](double sum) { return sum / runs; };
  double desktop_mb = mean(desktop_sum.peak_mb), headless_mb = mean(headless_sum.peak_mb);
  state.counters["desktop_peak_MB"] = desktop_mb;
  state.counters["headless_peak_MB"] = headless_mb;
  state.counters["memory_ratio"] = desktop_mb / headless_mb;
  state.counters["desktop_first_frame_ms"] = mean(desktop_sum.first_frame_ms);
  state.counters["headless_first_frame_ms"] = mean(headless_sum.first_frame_ms);
  std::printf(
      "desktop: peak %.1f MB, first frame %.0f ms; headless: peak %.1f MB, first frame %.0f ms "
      "(targets: memory ratio %.2f <= 3, desktop first frame <= 100 ms)\n",
      desktop_mb, mean(desktop_sum.first_frame_ms), headless_mb, mean(headless_sum.first_frame_ms),
      desktop_mb / headless_mb);
}
BENCHMARK(BM_DesktopBesideHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
