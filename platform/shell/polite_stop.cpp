// The polite stop: see polite_stop.h. The signal handler only writes the signal's number to a
// pipe (all a handler may safely do) or, for the second signal, ends the process. A thread reads
// the pipe and posts a request to a hidden device window, whose procedure runs on the GUI thread
// and sends WM_HIBERNATE to the main window (or posts the quit message when there is none yet).
#include "platform/shell/polite_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/device.h"
#include "platform/window/window_record.h"
#include "platform/winuser.h"

namespace {

constexpr WCHAR kClassName[] = u"DevicePoliteStop";
constexpr UINT kStopRequest = WM_APP + 0x3F0;

std::atomic<int> g_signals{0};
std::atomic<HWND> g_helper{nullptr};
int g_pipe[2] = {-1, -1};

void OnSignal(int number) {
  if (g_signals.fetch_add(1) > 0) _exit(PoliteStopExitCode(number));
  unsigned char byte = static_cast<unsigned char>(number);
  ssize_t ignored = write(g_pipe[1], &byte, 1);
  (void)ignored;
}

void Reader() {
  for (;;) {
    unsigned char byte;
    ssize_t n = read(g_pipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    HWND helper = g_helper.load();
    if (helper != nullptr) {
      PostMessageW(helper, kStopRequest, byte, 0);
    } else {
      _exit(PoliteStopExitCode(byte));  // no device to stop politely
    }
  }
}

LRESULT CALLBACK HelperProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kStopRequest) {
    std::fprintf(stderr, "device: signal %d: asking the program to stop (again to end it now)\n",
                 static_cast<int>(wparam));
    if (HWND main = DeviceMainWindow()) {
      SendMessageW(main, WM_HIBERNATE, 0, 0);
    } else {
      PostQuitMessage(0);
    }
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
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe2(g_pipe, O_CLOEXEC) != 0) return;
  std::thread(Reader).detach();
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
