// Device-internal to platform/bars/: what the bar window's files share. bar_window.cpp keeps the
// records and the window procedure, bar_layout.cpp the buttons' places, bar_paint.cpp the
// painting, bar_pointer.cpp the stylus, the pointer and the keys into the menus, and
// bar_messages.cpp the toolbar and menu-bar messages.
#pragma once

#include <map>

#include "platform/bars/bar_model.h"

constexpr int kBarCloseWidth = 24;
constexpr int kBarSipWidth = 28;

// Every bar of the device run, by its window.
std::map<HWND, BarRecord>& BarRecords();

RECT BarClientOf(HWND hwnd);
RECT BarCloseRect(const BarRecord& bar);
RECT BarSipRect(const BarRecord& bar);
bool BarSipShown(const BarRecord& bar);
// The image list that holds an image index, or NULL.
const BarImages* BarImagesOf(const BarRecord& bar, int image);

// WM_PAINT.
void BarPaint(BarRecord* bar);
// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP at a client point.
void BarPointer(BarRecord* bar, UINT message, WPARAM keys, POINT point);
// The toolbar and menu-bar messages; false when the message is not one of them.
bool BarToolbarMessage(BarRecord* bar, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* out);
