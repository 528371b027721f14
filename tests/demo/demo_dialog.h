// The demo's dialog of every control kind (demo_dialog.cpp), and the resources it needs.
#pragma once

#include "platform/resource_table.h"
#include "platform/resource_types.h"
#include "platform/win32.h"

// The command that opens the dialog from the demo's main window.
constexpr int kCommandDemoDialog = 1004;

// Runs the dialog modally over owner; writes "demo dialog: ..." lines on standard error for its
// commands and notifications.
INT_PTR DemoRunDialog(HINSTANCE instance, HWND owner);
// The demo's resources: the dialog template and the bitmap it shows.
const ResourceEntry* DemoResources(size_t* count);
