// The reader's start-up steps before its message loop and the steps after it, apart so that
// tests can start the reader and drive its main window without running the loop.
#pragma once

#include "platform/win32.h"

enum StartResult {
  kStartRunning,     // the message loop is to run (the main window exists, or a quit is waiting)
  kStartHandedOver,  // another instance was running and has taken over
  kStartFailed,      // the main window could not be created; the task bar is restored
};

// Fills the shell library's hook table (shell/common/shell_hooks.h) with the bookmark list's
// load, save and release and the menu bar's Bookmark check. StartReader does it first; tests
// that drive the settings store without a start do it themselves.
void InstallShellHooks();
// Installs the shell's hooks, clears AppState, reads the vendor switches, applies the
// single-instance rule, loads the settings and creates and shows the main window.
StartResult StartReader(HINSTANCE instance, int show_command);
// Runs until the quit message; yields its exit code.
int RunMessageLoop();
// After the loop: the main window gone, the task bar shown again when it was visible at start.
void EndReader();
// Shows the task bar again when full-screen mode hid a visible one.
void RestoreTaskBar();
