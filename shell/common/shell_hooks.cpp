// The hook table's storage and the calls of the shell's library that go through it.
#include "shell/common/shell_hooks.h"

ShellHooks g_shell_hooks;

void SetBookmarkCheck() {
  if (g_shell_hooks.ShowBookmarkCheck) g_shell_hooks.ShowBookmarkCheck();
}
