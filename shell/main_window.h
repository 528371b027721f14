// The reader's main window: its identity, its window procedure and the command dispatcher.
// Every user action arrives here: commands from the menus, toolbar and shortcuts, keys, taps,
// the scroll bar, painting, resizing, activation and the end of the program.
#pragma once

#include "platform/win32.h"

// The pair a second start of the program looks for.
inline constexpr const WCHAR* kMainWindowClass = u"Orvantis";
inline constexpr const WCHAR* kMainWindowTitle = u"Tamsel";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
// What RunCommand yields.
enum CommandResult {
  kCommandHandled = 0,
  kCommandUnknown = 1,  // not a command of the reader: the message gets default handling
};
int RunCommand(HWND window, unsigned command);
