// The polite stop: see polite_stop.h. The signal handler only writes the signal's number to a
// pipe (all a handler may safely do), or for a third signal ends the process. A thread reads
// the pipe and posts a request to a hidden device window, whose procedure runs on the GUI thread
// and sends WM_HIBERNATE to the main window (or posts the quit message when there is none yet).
// A second signal often comes at once with the first (`timeout` signals the child and its
// process group), so it lets the save that the first one started finish before the end.
#include "platform/pocket_shell/polite_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/device.h"
#include "platform/device/progress.h"
#include "platform/message/message_queue.h"
#include "platform/window/window_record.h"
#include "platform/winuser.h"

namespace {

constexpr WCHAR kClassName[] = u"DevicePoliteStop";
constexpr UINT kStopRequest = WM_APP + 0x3F0;
// How long a second signal leaves the program to finish what the first one asked for.
constexpr std::chrono::milliseconds kSaveGrace{3000};
constexpr std::chrono::milliseconds kIdlePoll{10};

std::atomic<int> g_signals{0};   // signals caught since the device started
std::atomic<int> g_requests{0};  // of those, the ones the reader thread has taken
std::atomic<bool> g_stop_handled{false};
std::atomic<HWND> g_helper{nullptr};
int g_pipe[2] = {-1, -1};

void OnSignal(int number) {
  if (g_signals.fetch_add(1) >= 2) _exit(PoliteStopExitCode(number));
  DeviceNoteStopSignal(number);
  unsigned char byte = static_cast<unsigned char>(number);
  ssize_t ignored = write(g_pipe[1], &byte, 1);
  (void)ignored;
}

// The second signal: ends the process once the program has handled the stop request and waits
// with nothing to do (its save is done), or when the grace runs out; never in the middle of the
// registry's commit. A program that gets there by itself ends with its own exit code first.
[[noreturn]] void EndAfterTheSave(int number) {
  std::fprintf(stderr, "device: signal %d again: ending the program once its save is done\n",
               number);
  const auto deadline = std::chrono::steady_clock::now() + kSaveGrace;
  bool said = false;
  for (;;) {
    const bool late = std::chrono::steady_clock::now() >= deadline;
    if (late && !said) {
      std::fputs("device: the program did not stop in time; ending it\n", stderr);
      said = true;
    }
    if (late || (g_stop_handled.load() && MessageQueueIdle())) {
      std::fflush(stderr);
      DeviceEndUnlessBusy(PoliteStopExitCode(number));
    }
    std::this_thread::sleep_for(kIdlePoll);
  }
}

void Reader() {
  for (;;) {
    unsigned char byte;
    ssize_t n = read(g_pipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    HWND helper = g_helper.load();
    if (helper == nullptr) _exit(PoliteStopExitCode(byte));  // no device to stop politely
    if (g_requests.fetch_add(1) == 0) {
      PostMessageW(helper, kStopRequest, byte, 0);
    } else {
      EndAfterTheSave(byte);
    }
  }
}

LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kStopRequest) {
    std::fprintf(stderr,
                 "device: signal %d: asking the program to stop (a second signal ends it once "
                 "its save is done)\n",
                 static_cast<int>(wparam));
    if (HWND main = DeviceMainWindow()) {
      SendMessageW(main, WM_HIBERNATE, 0, 0);
    } else {
      PostQuitMessage(0);
    }
    g_stop_handled.store(true);
    return 0;
  }
  if (message == WM_DESTROY) {
    HWND expected = hwnd;
    g_helper.compare_exchange_strong(expected, nullptr);
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int PoliteStopExitCode(int signal_number) {
  return 128 + signal_number;
}

void PoliteStopStart() {
  g_helper.store(WindowCreateDeviceHelper(kClassName, HelperProc));
  g_signals.store(0);
  DeviceNoteStopSignal(0);
  g_requests.store(0);
  g_stop_handled.store(false);
  static bool g_installed = false;
  if (g_installed) return;
  g_installed = true;
  if (pipe2(g_pipe, O_CLOEXEC) != 0) return;
  std::thread(Reader).detach();
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // SIGHUP: the terminal closed, which is no reason to lose the settings.
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
  // A closed standard error (the other end of a pipeline gone with the terminal) must not end
  // the program in the middle of its save: writes then fail instead.
  signal(SIGPIPE, SIG_IGN);
}
