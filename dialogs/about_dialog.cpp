// The About dialog. The link button gets a font of its own at the start (the button's font,
// underlined and heavy) and is sized to its caption; tapping it opens the home page and leaves
// the dialog open. The link font lives as long as the dialog; only one About dialog is open at
// a time.
#include "dialogs/about_dialog.h"
#include "platform/windlg.h"
#include "resources/ui_ids.h"

namespace {

constexpr int kCaptionUnits = 100;  // the link's caption, its terminating 0 included
constexpr LONG kLinkWeight = 800;
constexpr int kLinkPoints = 10;                 // the height when the button's font gives none
constexpr COLORREF kLinkColour = 0xFF0000;      // blue
constexpr COLORREF kLinkBackground = 0xFFFFFF;  // white, the dialog's own

HFONT g_link_font = nullptr;

void ForgetLinkFont() {
  if (g_link_font) DeleteObject(g_link_font);
  g_link_font = nullptr;
}

INT_PTR Command(HWND dialog, WPARAM w_param) {
  switch (LOWORD(w_param)) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, LOWORD(w_param));
      ForgetLinkFont();
      return TRUE;
    case kIdcHomePageLink:
      OpenHomePage(GetDlgItem(dialog, kIdcHomePageLink));
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

HFONT InitAboutDialog(HWND dialog) {
  HWND button = GetDlgItem(dialog, kIdcHomePageLink);
  if (button == nullptr) return nullptr;
  HDC dc = GetDC(button);
  LOGFONTW description{};
  if (HFONT current = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)))
    GetObjectW(current, sizeof description, &description);
  description.lfUnderline = TRUE;
  if (description.lfFaceName[0] == 0) lstrcpyW(description.lfFaceName, u"Tahoma");
  if (description.lfHeight == 0)
    description.lfHeight = -kLinkPoints * GetDeviceCaps(dc, LOGPIXELSY) / 72;
  description.lfWeight = kLinkWeight;
  HFONT font = CreateFontIndirectW(&description);
  if (font) {
    HGDIOBJ before = SelectObject(dc, font);
    WCHAR caption[kCaptionUnits] = {};
    int length = GetWindowTextW(button, caption, kCaptionUnits);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SIZE extent{};
    GetTextExtentExPointW(dc, caption, length, 0, nullptr, nullptr, &extent);
    SetWindowPos(button, nullptr, 0, 0, extent.cx + 2 * GetSystemMetrics(SM_CXEDGE),
                 extent.cy + 2 * GetSystemMetrics(SM_CYEDGE),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    SelectObject(dc, before);
  }
  ReleaseDC(button, dc);
  return font;
}

LRESULT DrawLinkButton(HWND dialog, int control_id, const DRAWITEMSTRUCT* item) {
  WCHAR caption[kCaptionUnits] = {};
  int length = GetDlgItemTextW(dialog, control_id, caption, kCaptionUnits);
  HDC dc = item->hDC;
  SetTextColor(dc, kLinkColour);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, kLinkBackground);
  // On its background each time: anti-aliased edges drawn over themselves would darken.
  ExtTextOutW(dc, GetSystemMetrics(SM_CXEDGE) / 2, 0, ETO_CLIPPED | ETO_OPAQUE, &item->rcItem,
              caption, static_cast<UINT>(length), nullptr);
  return 0;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_INITDIALOG:
      ForgetLinkFont();  // one left by a dialog that ended other than by OK or Cancel
      g_link_font = InitAboutDialog(dialog);
      return FALSE;
    case WM_DRAWITEM:
      DrawLinkButton(dialog, static_cast<int>(w_param),
                     reinterpret_cast<const DRAWITEMSTRUCT*>(l_param));
      return FALSE;
    case WM_COMMAND:
      return Command(dialog, w_param);
    case WM_DESTROY:
      // Destroyed with its owner (the reader ending while it is open): the font goes too.
      ForgetLinkFont();
      return FALSE;
    default:
      return FALSE;
  }
}

void RunAboutDialog(HINSTANCE instance, HWND owner) {
  DialogBoxParamW(instance, MAKEINTRESOURCEW(kResAboutDialog), owner, AboutDialogProc, 0);
}
