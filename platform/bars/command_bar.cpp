// The command bar: a bar across the top of its owner's client area, with the menu's popups as
// buttons, toolbar images and buttons, and an optional close button (CommandBar_* calls).
#include "platform/bars/bar_model.h"
#include "platform/frame/ui_draw.h"
#include "platform/winctl.h"

// Fronts the bar records with the command bar calls: a call typically finds the BarRecord behind a
// window handle, fails if there is none, and then changes or reads that record. CommandBar_Create
// comes first, since the other bar calls need the handle it returns. Images and the close button
// are stored in the record and followed by BarLayout, while menus go through BarInsertMenu and
// buttons travel as a window message.
void WINAPI InitCommonControls(void) {}

// Succeeds on the structure's size alone; the requested control classes are not looked at, and
// nothing is set up.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  return init != nullptr && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

HWND WINAPI CommandBar_Create(HINSTANCE, HWND parent, int id) {
  HWND bar = BarCreate(parent, false, true);
  if (bar != nullptr) SetWindowLongW(bar, GWL_ID, id);
  return bar;
}

int WINAPI CommandBar_Height(HWND bar) {
  return BarFind(bar) ? ui::kBarHeight : 0;
}

BOOL WINAPI CommandBar_InsertMenubarEx(HWND hwnd, HINSTANCE instance, LPCWSTR name, WORD position) {
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr) return FALSE;
  HMENU menu = LoadMenuW(instance, name);
  if (menu == nullptr) return FALSE;
  return BarInsertMenu(bar, menu, position);
}

BOOL WINAPI CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menu_id, WORD position) {
  return CommandBar_InsertMenubarEx(bar, instance, MAKEINTRESOURCEW(menu_id), position);
}

int WINAPI CommandBar_AddBitmap(HWND hwnd, HINSTANCE instance, int bitmap_id, int count, int width,
                                int height) {
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr || count <= 0 || width <= 0 || height <= 0) return -1;
  HBITMAP bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(bitmap_id));
  if (bitmap == nullptr) return -1;
  int first = 0;
  // Image numbers run on across sets, so the last set decides where the new one starts: after sets
  // of 3 and 5 images, the next begins at 8. This relies on sets staying in the order they were
  // added.
  for (const BarImages& set : bar->images) first = set.first + set.count;
  bar->images.push_back(BarImages{bitmap, first, count, width, height});
  BarLayout(bar);
  return first;
}

BOOL WINAPI CommandBar_AddButtons(HWND bar, UINT count, LPCTBBUTTON buttons) {
  return static_cast<BOOL>(
      SendMessageW(bar, TB_ADDBUTTONSW, count, reinterpret_cast<LPARAM>(buttons)));
}

BOOL WINAPI CommandBar_AddAdornments(HWND hwnd, DWORD, DWORD) {
  BarRecord* bar = BarFind(hwnd);
  if (bar == nullptr) return FALSE;
  bar->close_button = true;
  BarLayout(bar);
  return TRUE;
}

BOOL WINAPI CommandBar_Show(HWND bar, BOOL show) {
  if (!BarFind(bar)) return FALSE;
  ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
  return TRUE;
}

BOOL WINAPI CommandBar_IsVisible(HWND bar) {
  return BarFind(bar) && IsWindowVisible(bar);
}

HMENU WINAPI CommandBar_GetMenu(HWND hwnd, WORD position) {
  BarRecord* bar = BarFind(hwnd);
  // The position counts every button on the bar, not just the menu's popups.
  if (bar == nullptr || position >= bar->buttons.size()) return nullptr;
  return bar->buttons[position].menu ? bar->menu : nullptr;
}
