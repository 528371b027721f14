// The process entry: device options, the device and its backend, then the program's WinMain.
// Exit codes: WinMain's result; 2 for a bad option or script, or no backend; 3 when the script
// ran out while the program waited and the device closed it; 4 when the program was still
// running after the grace that followed a close; 5 (from the channel) when another reader of the
// settings file holds it but does not answer.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/device.h"
#include "platform/device/progress.h"
#include "platform/instance/instance.h"
#include "platform/pocket_shell/polite_stop.h"
#include "platform/registry/registry_file.h"
#include "platform/winuser.h"

namespace {

// How often the watchdog looks again while a commit of the settings holds the end back.
constexpr long long kBusyRecheckMs = 100;

// Ends a program that is busy (not waiting for messages) long after it was asked to close. A
// commit of the settings is never cut short, and the grace counts from its end. Until someone
// closes the program the watchdog sleeps without waking; then it wakes at the deadline.
void StartWatchdog(int grace_ms) {
  std::thread([grace_ms] {
    using namespace std::chrono;
    for (;;) {
      long long deadline = DeviceAwaitCloseDeadline();
      long long progress = DeviceLastProgressMs();
      if (progress + grace_ms > deadline) deadline = progress + grace_ms;
      long long now = DeviceSteadyMs();
      if (DeviceBusy()) {
        std::this_thread::sleep_for(milliseconds(kBusyRecheckMs));
        continue;
      }
      // The message loop ends a waiting program at the deadline itself; this is for one that
      // never comes back to it.
      if (now <= deadline + 500) {
        std::this_thread::sleep_for(milliseconds(deadline + 501 - now));
        continue;
      }
      if (!DeviceBusy()) {
        std::fputs("device: the program did not end after it was closed; ending it\n", stderr);
        std::fflush(stderr);
        DeviceEndUnlessBusy(4);
      }
    }
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  // Large blocks (the screen's and windows' surfaces, which every new screen size and dialog
  // makes anew) always get pages of their own, given back when freed. By default the threshold
  // rises after the first such block is freed, and later ones come from the heap, where blocks
  // of ever new sizes leave gaps: over a long run the resident memory crept up by some kB per
  // thousand actions with nothing leaked.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  DeviceOptions options;
  std::string error;
  if (!DeviceParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "orvantis: %s\n%s", error.c_str(), DeviceUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(DeviceUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(DeviceVersion(), stdout);
    return 0;
  }
  // Tests of the process shorten the grace a closed program has before it is ended.
  if (const char* grace = std::getenv("ORVANTIS_QUIT_GRACE_MS")) {
    int ms = std::atoi(grace);
    if (ms > 0) options.quit_grace_ms = ms;
  }
  const Backend* backend = options.headless ? BackendHeadless() : BackendDesktop();
  if (!backend) {
    std::fputs(
        "orvantis: this build has no desktop window; run it with --headless "
        "(and --script FILE)\n",
        stderr);
    return 2;
  }
  if (!DeviceStart(options, backend, &error)) {
    std::fprintf(stderr, "orvantis: %s\n", error.c_str());
    return 2;
  }
  PoliteStopStart();
  StartWatchdog(options.quit_grace_ms);
  // One reader per settings file: a later start finds this one's window through the channel.
  InstanceChannelStart(RegistryFilePath());
  WCHAR empty_command_line[1] = {0};
  int code = WinMain(DeviceInstance(), nullptr, empty_command_line, SW_SHOW);
  InstanceChannelStop();
  DeviceEnd end = DeviceEndState();
  if (backend == BackendHeadless() && HeadlessPendingEvents() > 0) {
    std::fputs("device: the program ended before its script did; the rest was not run\n", stderr);
  }
  const bool refused = backend == BackendHeadless() && HeadlessScriptRefused();
  DeviceStop();
  if (end == DeviceEnd::kTimedOut) return 4;
  if (refused) return 2;
  if (end == DeviceEnd::kInputEnded) return 3;
  return code;
}
