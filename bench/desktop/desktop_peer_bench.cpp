// The desktop window beside the lightest desktop viewer a reader would pick instead, measured in
// one run under a private Xvfb: mupdf's X11 viewer opening a one-page PDF of article 1 (made with
// mutool from the text the reader copies), and a plain Xlib window that repaints all of itself
// for each key (the floor of a key's redraw). Figures, each printed with its ratio:
// - start to the first frame (the reader: the first article's blue title shown; mupdf: its page's
//   text shown), target at most mupdf's;
// - peak resident memory of a whole run, target at most mupdf's;
// - wake-ups (context switches of all its threads) in 10 s with the window open and nothing
//   happening, target 0;
// - key to redraw (the first part of the window the X server redraws after a key, median of 20),
//   target within 2 x the Xlib floor's at the same window size.
// bench/desktop/install-peer is the set-up: it installs mupdf where it is missing; where it
// cannot, the comparison with mupdf is skipped with its message.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/desktop/desktop_measure.h"

namespace {

constexpr int kRuns = 5;
constexpr auto kIdle = std::chrono::seconds(10);
constexpr int kPresses = 20;
constexpr int kPageLines = 64;  // what one A4 page holds at 10 points on 12

struct Figures {
  std::vector<double> first_frame_ms;
  std::vector<double> peak_mb;
  long long idle_wakeups = -1;
  double key_ms = -1;
  int window_width = 0;
  int window_height = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Article 1's text as the reader copies it (headless, Ctrl+C), or empty.
std::string ArticleOneText(const std::string& folder) {
  const std::string script = folder + "/copy.script";
  std::ofstream(script) << "key ctrl+c\nclipboard print\nquit\n";
  ChildProcess child;
  std::string error;
  if (!ChildStart(
          {ORV_READER, "--headless", "--registry", folder + "/copy.reg", "--script", script},
          {"XDG_CONFIG_HOME=" + folder}, &child, &error) ||
      !ChildWait(&child, std::chrono::seconds(20)))
    return "";
  const std::string err = ReadFile(child.err_path);
  const std::string mark = "clipboard: ";
  size_t at = err.find(mark);
  if (at == std::string::npos) return "";
  size_t end = err.find('\n', at);
  return ClipboardLineText(err.substr(at + mark.size(), end - at - mark.size()));
}

// One page of article 1 as a PDF (mutool create, Helvetica at 10 points), or empty with *error.
std::string ArticleOnePdf(const std::string& folder, std::string* error) {
  std::string text = ArticleOneText(folder);
  if (text.empty()) {
    *error = "the reader gave no text of article 1";
    return "";
  }
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    lines.push_back(line);
    line.clear();
  };
  std::string word;
  for (char c : text + "\n") {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\r') continue;
    if (c == ' ' || c == '\n') {
      if (line.size() + word.size() + 1 > 95) flush();
      line += (line.empty() ? "" : " ") + word;
      word.clear();
      if (c == '\n') flush();
      continue;
    }
    if (u < 0x80) {
      word += c;
    } else if (u >= 0xC0) {  // one mark for each character beyond ASCII
      word += '?';
    }
  }
  std::ofstream page(folder + "/page.txt");
  page << "%%MediaBox 0 0 595 842\n%%Font F1 Helvetica\nBT /F1 10 Tf 12 TL 40 800 Td\n";
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kPageLines); ++i) {
    std::string escaped;
    for (char c : lines[i]) {
      if (c == '(' || c == ')' || c == '\\') escaped += '\\';
      escaped += c;
    }
    page << "(" << escaped << ") Tj T*\n";
  }
  page << "ET\n";
  page.close();
  const std::string pdf = folder + "/article1.pdf";
  ChildProcess child;
  if (!ChildStart({"mutool", "create", "-o", pdf, folder + "/page.txt"}, {}, &child, error) ||
      !ChildWait(&child, std::chrono::seconds(20)) || child.exit_code != 0) {
    *error = "mutool create failed: " + ReadFile(child.err_path);
    return "";
  }
  return pdf;
}

// One run of a viewer: its first frame, and on the first run its idle wake-ups and key response.
void Measure(const XvfbServer& xvfb, const std::vector<std::string>& argv,
             const std::vector<std::string>& env, const std::string& title,
             bool (*shown)(unsigned long), bool first_run, const std::vector<std::string>& keys,
             Figures* figures) {
  ChildProcess child;
  std::string error;
  auto start = BenchClock::now();
  if (!ChildStart(argv, env, &child, &error)) return;
  unsigned long window = 0;
  if (Poll(
          [&] {
            if (!window) window = FindMapped(xvfb, title);
            return window && WindowShows(xvfb, window, shown, 20);
          },
          std::chrono::seconds(20))) {
    figures->first_frame_ms.push_back(MsSince(start));
  }
  if (window && first_run) {
    WindowSize(xvfb, window, &figures->window_width, &figures->window_height);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the start has settled
    long long before = ContextSwitches(child.pid);
    std::this_thread::sleep_for(kIdle);
    long long after = ContextSwitches(child.pid);
    if (before >= 0 && after >= 0) figures->idle_wakeups = after - before;
    if (!keys.empty()) figures->key_ms = MedianKeyToRedrawMs(xvfb, window, keys, kPresses);
  }
  if (window) CloseWindowAsButton(xvfb, window);
  if (!ChildWait(&child, std::chrono::seconds(5))) {
    ChildKill(&child);
    ChildWait(&child, std::chrono::seconds(5));
  }
  if (child.peak_rss_kb > 0) figures->peak_mb.push_back(child.peak_rss_kb / 1024.0);
}

std::string Viewer() {
  struct stat info;
  if (stat("/usr/lib/mupdf/mupdf-x11", &info) == 0) return "/usr/lib/mupdf/mupdf-x11";
  return "mupdf";
}

double Ratio(double a, double b) {
  return a >= 0 && b > 0 ? a / b : -1;
}

void BM_DesktopBesidePeer(benchmark::State& state) {
  XvfbServer xvfb;
  std::string error;
  if (!xvfb.Start(1280, 1024, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string folder = MakeTempFolder("desktop-peer");
  std::string peer_skip;
  std::string pdf;
  if (std::system(ORV_INSTALL_PEER) != 0) {
    peer_skip = "mupdf is not installed and cannot be here";
  } else if ((pdf = ArticleOnePdf(folder, &error)).empty()) {
    peer_skip = error;
  }
  Figures reader, peer, floor;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      Measure(xvfb, {ORV_READER, "--registry", folder + "/user.reg"},
              {"DISPLAY=" + xvfb.Name(), "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + folder}, "Tamsel",
              IsPureBlue, run == 0, {"Next", "Prior"}, &reader);
      if (peer_skip.empty())
        Measure(xvfb, {Viewer(), pdf}, {"DISPLAY=" + xvfb.Name()}, "article1.pdf", IsDark, run == 0,
                {}, &peer);
    }
    if (reader.window_width > 0)
      Measure(
          xvfb,
          {ORV_FLOOR, std::to_string(reader.window_width), std::to_string(reader.window_height)},
          {"DISPLAY=" + xvfb.Name()}, "floor", IsDark, true, {"space"}, &floor);
    state.SetIterationTime(std::max(Median(reader.first_frame_ms), 0.0) / 1000.0);
  }
  const double start_ms = Median(reader.first_frame_ms), peak = Median(reader.peak_mb);
  if (start_ms < 0) {
    state.SkipWithError("the reader did not show its first frame");
    return;
  }
  state.counters["reader_first_frame_ms"] = start_ms;
  state.counters["reader_peak_MB"] = peak;
  state.counters["reader_idle_wakeups"] = static_cast<double>(reader.idle_wakeups);
  state.counters["reader_key_ms"] = reader.key_ms;
  state.counters["floor_key_ms"] = floor.key_ms;
  state.counters["key_ratio"] = Ratio(reader.key_ms, floor.key_ms);
  std::printf(
      "key to redraw: reader %.2f ms, Xlib full-window repaint %.2f ms at %dx%d: ratio %.2f "
      "(target <= 2)\n",
      reader.key_ms, floor.key_ms, reader.window_width, reader.window_height,
      Ratio(reader.key_ms, floor.key_ms));
  std::printf("idle wake-ups in %lld s: reader %lld (target 0)\n",
              static_cast<long long>(kIdle.count()), reader.idle_wakeups);
  if (!peer_skip.empty()) {
    std::printf(
        "start and peak memory: reader %.1f ms, %.1f MiB; the comparison with mupdf is "
        "skipped: %s\n",
        start_ms, peak, peer_skip.c_str());
    return;
  }
  const double peer_ms = Median(peer.first_frame_ms), peer_peak = Median(peer.peak_mb);
  state.counters["mupdf_first_frame_ms"] = peer_ms;
  state.counters["mupdf_peak_MB"] = peer_peak;
  state.counters["mupdf_idle_wakeups"] = static_cast<double>(peer.idle_wakeups);
  state.counters["start_ratio"] = Ratio(start_ms, peer_ms);
  state.counters["memory_ratio"] = Ratio(peak, peer_peak);
  std::printf("start to first frame: reader %.1f ms, mupdf %.1f ms: ratio %.2f (target <= 1)\n",
              start_ms, peer_ms, Ratio(start_ms, peer_ms));
  std::printf("peak memory: reader %.1f MiB, mupdf %.1f MiB: ratio %.2f (target <= 1)\n", peak,
              peer_peak, Ratio(peak, peer_peak));
  std::printf("idle wake-ups in %lld s: mupdf %lld\n", static_cast<long long>(kIdle.count()),
              peer.idle_wakeups);
}
BENCHMARK(BM_DesktopBesidePeer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
