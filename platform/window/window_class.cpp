// Window classes: registration, lookup and class names. Names compare without regard to the
// case of ASCII letters, as Win32 class names do.
#include <algorithm>

#include "platform/window/window_record.h"

namespace {
// Keeps the registered classes in one vector inside the window table and answers queries by name.
// Windows copy what they need from a class at creation but keep its name, and UnregisterClassW
// uses that name to find out whether a class is still in use. Record pointers point into the
// vector, so adding or removing a class can invalidate them.
std::u16string NameOf(LPCWSTR name) {
  return name ? std::u16string(name) : std::u16string();
}
}  // namespace

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpszClassName[0] || !wc->lpfnWndProc) return 0;
  if (IS_INTRESOURCE(wc->lpszClassName)) return 0;
  std::u16string name = NameOf(wc->lpszClassName);
  if (WindowClassFind(name)) return 0;  // already registered
  WindowClassRecord record;
  record.name = name;
  record.wc = *wc;
  // The caller's strings may not outlive this call; record.name holds its own copy of the class
  // name.
  record.wc.lpszClassName = nullptr;
  record.wc.lpszMenuName = nullptr;
  record.instance = wc->hInstance;
  auto& classes = Windows().classes;
  classes.push_back(record);
  return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL WINAPI UnregisterClassW(LPCWSTR class_name, HINSTANCE) {
  if (!class_name || IS_INTRESOURCE(class_name)) return FALSE;
  std::u16string name = NameOf(class_name);
  WindowClassRecord* c = WindowClassFind(name);
  if (!c) return FALSE;
  for (auto& [number, w] : Windows().windows) {
    if (WindowClassFind(w->class_name) == c) return FALSE;  // a window of it still lives
  }
  auto& classes = Windows().classes;
  // The pointer's distance from the start of the vector is the index to erase.
  classes.erase(classes.begin() + (c - classes.data()));
  return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR class_name, LPWNDCLASSW out) {
  if (!class_name || IS_INTRESOURCE(class_name) || !out) return FALSE;
  WindowClassRecord* c = WindowClassFind(NameOf(class_name));
  if (!c) return FALSE;
  *out = c->wc;
  out->lpszClassName = class_name;
  return TRUE;
}

int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int max_count) {
  Window* w = WindowFind(hwnd);
  if (!w || !buffer || max_count <= 0) return 0;
  // One place is kept for the terminator: a 9-letter name with max_count 5 copies 4 letters and
  // returns 4.
  int n = std::min<int>(static_cast<int>(w->class_name.size()), max_count - 1);
  std::copy(w->class_name.begin(), w->class_name.begin() + n, buffer);
  buffer[n] = 0;
  return n;
}
