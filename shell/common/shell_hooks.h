// The one table through which the shell's own library (shell/common/) reaches the parts that sit
// above it: the bookmark list that the settings read and write, and the menu bar's Bookmark
// check. The reader fills it once at start (InstallShellHooks, shell/start_up.h), as the device
// layer's run installs its window peers; an entry left empty does nothing, so a tool or a test
// that links the shell's library alone runs without the features.
#pragma once

struct ShellHooks {
  void (*LoadBookmarks)();      // LoadSettings: AppState's bookmark list read from the registry
  void (*SaveBookmarks)();      // SaveAndQuit: the list written back
  void (*FreeBookmarks)();      // SaveAndQuit: the list released
  void (*ShowBookmarkCheck)();  // the Bookmark item's check mark for the current article
  void (*ShowPlace)();          // after every move and scroll: the desktop caption's place
};

extern ShellHooks g_shell_hooks;

// Checks the Bookmark menu item exactly when the current article is bookmarked (through the
// table; nothing without a menu bar or a hook).
void SetBookmarkCheck();
