// The reader's entry. The device layer's main() calls WinMain and returns its result as the
// exit code.
#include "platform/win32.h"
#include "shell/start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  if (StartReader(instance, showCommand) != StartRunning) return 0;
  int exitCode = RunMessageLoop();
  EndReader();
  return exitCode;
}
