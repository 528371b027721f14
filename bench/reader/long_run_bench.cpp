// The headless reader over a long run of mixed actions (paging, taps, the scroll bar, moving
// between articles, bookmarks, Choose Section, search, the font dialog, Copy and Append, new
// screen sizes): its resident memory once the first 10,000 actions are done, and at the end.
// Target: the end within 1 MB of the first figure over 500,000 actions; nothing that a run keeps
// may grow with its length. ORV_LONG_RUN_ACTIONS sets another count for a quick look.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr long kWarmUp = 10000;
constexpr long kActions = 500000;

// One action of the mix, as script lines; dialogs are always left again.
std::string MixedAction(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  switch (pick(16)) {
    case 0:
      return "key Next\n";
    case 1:
      return "key Prior\n";
    case 2:
      return pick(2) ? "key Down\n" : "key Up\n";
    case 3:
      return pick(2) ? "command 109\n" : "command 110\n";
    case 4:
      // Above the menu bar at every screen size of the mix, so that no tap reaches Exit.
      return "tap " + std::to_string(pick(190)) + " " + std::to_string(40 + pick(160)) + "\n";
    case 5:
      return "drag 235 60 235 " + std::to_string(60 + pick(220)) + "\n";
    case 6:
      return "answer IDOK\ncommand 123\n";
    case 7:
      return "command 119\nkey Down\nkey Down\nkey Return\n";
    case 8:
      return "command 116\ntype " + std::string(pick(2) ? "the" : "reader") +
             "\nkey Return\nkey Escape\n";
    case 9:
      return "command 117\n";
    case 10: {
      // Another family and size in the font dialog.
      std::string keys = "command 40006\n";
      for (int i = pick(15); i > 0; --i) keys += "key Down\n";
      keys += "key Tab\n";
      for (int i = pick(14); i > 0; --i) keys += pick(2) ? "key Down\n" : "key Up\n";
      return keys + "key Return\n";
    }
    case 11:
      return "command 40007\n";
    case 12:
      return "clipboard set x\ncommand 40009\n";
    case 13:
      return "resize " + std::to_string(200 + pick(400)) + " " + std::to_string(240 + pick(400)) +
             "\n";
    case 14:
      return "resize 240 320\n";
    default:
      return "command 40004\nkey Escape\n";
  }
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Feeds actions up to `until`, then a shot, and waits until the reader has written it: every
// action before it is done.
bool RunUntil(pid_t reader, int input, long* done, long until, std::mt19937& random,
              const std::string& shot) {
  std::string block;
  for (; *done < until; ++*done) {
    block += MixedAction(random);
    if (block.size() > 60000) {
      if (!WriteAll(input, block)) return false;
      block.clear();
    }
  }
  std::filesystem::remove(shot);
  if (!WriteAll(input, block + "shot " + shot + "\n")) return false;
  while (!std::filesystem::exists(shot)) {
    if (waitpid(reader, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void BM_LongRunResidentMemory(benchmark::State& state) {
  const char* count = std::getenv("ORV_LONG_RUN_ACTIONS");
  const long actions = count ? std::atol(count) : kActions;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orv-long-run-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string registry = (folder / "user.reg").string();
  const std::string shot = (folder / "mark.png").string();
  const std::string err_path = (folder / "err.txt").string();
  signal(SIGPIPE, SIG_IGN);  // a reader that ended early is reported, not a silent end
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    pid_t child = fork();
    if (child == 0) {
      dup2(fds[0], 0);
      close(fds[0]);
      close(fds[1]);
      int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
      execl(ORV_READER, ORV_READER, "--headless", "--registry", registry.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[0]);
    std::mt19937 random(25);
    long done = 0;
    bool ok = RunUntil(child, fds[1], &done, kWarmUp, random, shot);
    const long warm = ResidentKb(child);
    ok = ok && RunUntil(child, fds[1], &done, kWarmUp + actions, random, shot);
    const long end = ResidentKb(child);
    WriteAll(fds[1], "quit\n");
    close(fds[1]);
    int status = 0;
    if (ok) waitpid(child, &status, 0);
    if (!ok || warm < 0 || end < 0) {
      std::ifstream in(err_path);
      std::string line, last;
      while (std::getline(in, line)) last = line;
      state.SkipWithError(("the reader ended early after " + std::to_string(done) +
                           " actions (status " + std::to_string(status) + "): " + last)
                              .c_str());
      break;
    }
    state.counters["rss_after_warm_up_mb"] = warm / 1024.0;
    state.counters["rss_at_end_mb"] = end / 1024.0;
    state.counters["growth_mb"] = (end - warm) / 1024.0;
    state.counters["actions"] = static_cast<double>(actions);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LongRunResidentMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
