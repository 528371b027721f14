// The "STATIC" control: a text (left, centred or right, "&" underlining the mnemonic unless
// SS_NOPREFIX) or a bitmap (SS_BITMAP, named by the template text or set with STM_SETIMAGE),
// drawn in the control's font on the brush the parent gives for WM_CTLCOLORSTATIC. A bitmap
// control takes the size of its bitmap, unless SS_CENTERIMAGE keeps its own and centres it.
#include "platform/controls/control_base.h"

namespace {

struct StaticRecord {
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  bool own_bitmap = false;  // loaded from the template's resource: deleted with the control
  StaticRecord() = default;
  StaticRecord(const StaticRecord&) = delete;
  StaticRecord& operator=(const StaticRecord&) = delete;
  ~StaticRecord() {
    if (own_bitmap && bitmap) DeleteObject(bitmap);
  }
};

bool IsBitmap(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

void PaintBitmap(HDC dc, HBITMAP bitmap, const RECT& client, bool centre) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  int x = 0, y = 0;
  if (centre) {
    x = (client.right - info.bmWidth) / 2;
    y = (client.bottom - info.bmHeight) / 2;
  }
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void Paint(HWND hwnd, StaticRecord* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client = ControlClient(hwnd);
  FillRect(dc, &client, ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (IsBitmap(hwnd)) {
    PaintBitmap(dc, r->bitmap, client, (style & SS_CENTERIMAGE) != 0);
  } else {
    WCHAR text[512];
    int n = GetWindowTextW(hwnd, text, 512);
    HGDIOBJ old = SelectObject(dc, ControlFontOrDefault(r->font));
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
      case SS_CENTER:
        format |= DT_CENTER;
        break;
      case SS_RIGHT:
        format |= DT_RIGHT;
        break;
      case SS_LEFTNOWORDWRAP:
        format = DT_SINGLELINE;
        break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    DrawTextW(dc, text, n, &client, format);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

// A template's box for a picture is only its place: the control grows or shrinks to the
// picture, keeping its top left corner.
void FitToBitmap(HWND hwnd, HBITMAP bitmap) {
  BITMAP info{};
  if ((GetWindowLongW(hwnd, GWL_STYLE) & SS_CENTERIMAGE) || !bitmap ||
      !GetObjectW(bitmap, sizeof info, &info)) {
    return;
  }
  SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetBitmap(HWND hwnd, StaticRecord* r, HBITMAP bitmap, bool own) {
  if (r->own_bitmap && r->bitmap) DeleteObject(r->bitmap);
  r->bitmap = bitmap;
  r->own_bitmap = own;
  FitToBitmap(hwnd, bitmap);
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK StaticControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  StaticRecord* r = nullptr;
  LRESULT result = 0;
  if (ControlStandardMessage(hwnd, message, &r, &result) == ControlStep::kAnswered) return result;
  if (!r) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_CREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    if ((cs->style & SS_TYPEMASK) == SS_BITMAP && cs->lpszName) {
      // The template names the picture by its resource; the control shows no text then.
      r->bitmap = LoadBitmapW(cs->hInstance, cs->lpszName);
      r->own_bitmap = r->bitmap != nullptr;
      FitToBitmap(hwnd, r->bitmap);
      if (!IS_INTRESOURCE(cs->lpszName)) DefWindowProcW(hwnd, WM_SETTEXT, 0, 0);
    }
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, r);
      return 0;
    case WM_SETFONT:
      r->font = reinterpret_cast<HFONT>(wparam);
      if (LOWORD(lparam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      LRESULT done = DefWindowProcW(hwnd, message, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return done;
    }
    case STM_SETIMAGE: {
      if (wparam != IMAGE_BITMAP) return 0;
      HBITMAP old = r->own_bitmap ? nullptr : r->bitmap;
      SetBitmap(hwnd, r, reinterpret_cast<HBITMAP>(lparam), false);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return wparam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(r->bitmap) : 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY) ControlNotify(hwnd, STN_CLICKED);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}
