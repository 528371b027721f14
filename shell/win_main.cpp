// The reader's entry. The device layer's main() calls WinMain and returns its result as the
// exit code.
#include "platform/win32.h"
#include "shell/start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show_command) {
  if (StartReader(instance, show_command) != kStartRunning) return 0;
  int exit_code = RunMessageLoop();
  EndReader();
  return exit_code;
}
