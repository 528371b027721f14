// Device-internal: the record behind a bar window, shared by the command bar (a child window at
// the top of its owner's client area) and the shell menu bar (a top-level window at the bottom
// of the screen). Both answer the same toolbar messages and draw and react alike.
#pragma once

#include <string>
#include <vector>

#include "platform/commctrl.h"
#include "platform/pocketshell.h"

struct BarButton {
  int image = I_IMAGENONE;
  int command = 0;
  BYTE state = TBSTATE_ENABLED;
  BYTE style = TBSTYLE_BUTTON;
  DWORD_PTR data = 0;
  std::u16string text;
  HMENU popup = nullptr;  // a menu button opens this
  bool menu = false;      // made from a menu's popup (no tooltip entry)
  RECT rect{};            // client coordinates, set by BarLayout
};

struct BarImages {
  HBITMAP bitmap = nullptr;
  int first = 0;  // the image index of its first image
  int count = 0;
  int width = 0;
  int height = 0;
};

enum BarPart : int { kBarNothing = -1, kBarClose = -2, kBarSip = -3 };

struct BarRecord {
  HWND hwnd = nullptr;
  HWND owner = nullptr;    // gets the commands
  bool at_bottom = false;  // the shell menu bar: popups and tooltips open upward
  HMENU menu = nullptr;    // the whole menu; destroyed with the bar
  std::vector<BarButton> buttons;
  std::vector<BarImages> images;
  std::vector<std::u16string> tooltips;  // entry 0 is the menu's
  COLORREF background = 0xFFFFFFFF;      // SHCMBF_COLORBK's colour; none: the usual face
  bool close_button = false;
  bool sip_button = false;    // made without SHCMBF_HIDESIPBUTTON; SHFullScreen may hide it
  int pressed = kBarNothing;  // a button index or a BarPart, while the stylus is down on it
  bool inside = false;        // the stylus is still over the pressed part
  bool hovering = false;      // the bar holds the capture for a desktop pointer's hover
  int tip = kBarNothing;      // the button whose tooltip shows
  HWND tip_window = nullptr;
};

// Makes the bar window and its record: a child of parent at the top of its client area, or a
// top-level window owned by parent at the bottom of the screen. NULL on failure.
HWND BarCreate(HWND parent, bool at_bottom, bool visible);
BarRecord* BarFind(HWND hwnd);  // NULL for a window that is not a bar
// Forgets every bar (a new device run starts; window handles begin again).
void BarsReset();
// Works out the buttons' rectangles and repaints.
void BarLayout(BarRecord* bar);
// One button per popup of the menu, inserted at position; the bar keeps the menu.
bool BarInsertMenu(BarRecord* bar, HMENU menu, size_t position);
// The tooltip text of button index, or empty.
std::u16string BarTooltipOf(const BarRecord& bar, int index);
// The part of the bar at a client point: a button index, kBarClose, kBarSip or kBarNothing.
int BarHitTest(const BarRecord& bar, POINT point);
void BarShowTooltip(BarRecord* bar, int index);  // kBarNothing hides it
// The keyboard's way into the menus of window's bar (F10, Alt and a letter): opens the menu
// whose button has that mnemonic ("&" letter, else its first letter; 0: the first menu).
// false when the window has no bar or no such menu.
bool BarMenuKey(HWND window, WCHAR mnemonic);
// The command bars across the top of owner's client area take its new client width (called by
// the window layer after every size change of a window).
void BarsFollowOwner(HWND owner);
// Every bar lays out and paints again (the input-panel button's visibility changed).
void BarsRefreshAll();
