// The font dialog's procedure: initialisation, the preview and the choice, and the layout.
// The dialog edits the caller's FontSpec only on OK (and stores a FontAsciiBase of 0 as 97 when
// it opens).
#include "dialogs/font_dialog.h"

#include <algorithm>
#include <cassert>

#include "resources/ui_font_dialog.h"
#include "resources/ui_ids.h"
#include "shell/common/app_state.h"
#include "shell/common/dialog_frame.h"

FontDialogState g_font_dialog;

namespace {

constexpr int kSampleLength = 26;
constexpr LONG kLatinBase = 97;
constexpr LONG kAccentedBase = 224;
constexpr LONG kHebrewBase = 1488;
constexpr const LONG* kSizes = kFontDialogSizes;
constexpr int kNumberUnits = 16;  // "%d" of any LONG with its NUL

struct Alphabet {
  int Id;
  LONG Base;
};
constexpr Alphabet kAlphabets[] = {{kFontAlphabetLatin, kLatinBase},
                                   {kFontAlphabetAccented, kAccentedBase},
                                   {kFontAlphabetHebrew, kHebrewBase}};

LRESULT SendItem(HWND dialog, int id, UINT message, WPARAM w_param = 0, LPARAM l_param = 0) {
  return SendDlgItemMessageW(dialog, id, message, w_param, l_param);
}

// The selected entry's text, or false when there is no selection or it does not fit.
bool SelectedText(HWND dialog, int id, WCHAR* text, int units) {
  LRESULT selected = SendItem(dialog, id, LB_GETCURSEL);
  if (selected < 0) return false;
  LRESULT length = SendItem(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(selected));
  if (length < 0 || length >= units) return false;
  SendItem(dialog, id, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
  return true;
}

// A size entry's text as a number: decimal digits, units taken as digits without a check (the
// list holds only numbers). A leading minus, which a size stored below 0 shows, is read as a
// sign, so that OK without a new choice keeps that size.
LONG SizeFromText(const WCHAR* text) {
  bool negative = text[0] == u'-';
  ULONG value = 0;
  for (const WCHAR* p = negative ? text + 1 : text; *p != 0; ++p) {
    value = value * 10 + static_cast<ULONG>(*p - u'0');
  }
  return static_cast<LONG>(negative ? 0u - value : value);
}

void DeleteSampleFont() {
  if (g_font_dialog.SampleFont != nullptr) DeleteObject(g_font_dialog.SampleFont);
  g_font_dialog.SampleFont = nullptr;
}

// The face the device draws an empty face name with.
void ReadDefaultFace(HDC dc) {
  g_font_dialog.DefaultFace[0] = 0;
  LOGFONTW unnamed{};
  HFONT font = CreateFontIndirectW(&unnamed);
  if (font == nullptr) return;
  HGDIOBJ before = SelectObject(dc, font);
  GetTextFaceW(dc, kFontNameUnits, g_font_dialog.DefaultFace);
  SelectObject(dc, before);
  DeleteObject(font);
}

void FillFaceList(HWND dialog) {
  SendItem(dialog, kFontFaceList, LB_RESETCONTENT);
  for (const FaceNode* node = g_font_dialog.FirstFace; node != nullptr; node = node->Next) {
    SendItem(dialog, kFontFaceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->FaceName));
  }
  const WCHAR* stored = g_font_dialog.Spec->FontName;
  if (stored[0] == 0) {
    // No face stored: the one the reader draws with, not the first of the list (an empty name
    // is a prefix of every face); none when the list lacks it.
    LRESULT index = SendItem(dialog, kFontFaceList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(g_font_dialog.DefaultFace));
    if (g_font_dialog.DefaultFace[0] != 0 && index >= 0)
      SendItem(dialog, kFontFaceList, LB_SETCURSEL, static_cast<WPARAM>(index));
    return;
  }
  // The first face that begins with the stored name, ignoring case.
  SendItem(dialog, kFontFaceList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
           reinterpret_cast<LPARAM>(stored));
}

void FillSizeList(HWND dialog) {
  SendItem(dialog, kFontSizeList, LB_RESETCONTENT);
  LONG stored = g_font_dialog.Spec->FontSize;
  WCHAR text[kNumberUnits];
  if (stored != 0 && stored < kSizes[0]) {
    wsprintfW(text, u"%d", stored);
    SendItem(dialog, kFontSizeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (const LONG* size = kSizes; *size != 0; ++size) {
    wsprintfW(text, u"%d", *size);
    SendItem(dialog, kFontSizeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // A listed size selects its own entry; one that is not listed (13) selects none.
  if (stored == 0) return;
  wsprintfW(text, u"%d", stored);
  SendItem(dialog, kFontSizeList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
           reinterpret_cast<LPARAM>(text));
}

void Preview(HWND dialog) {
  g_font_dialog.SampleFont = CreateFontIndirectW(&g_font_dialog.Working);
  SendItem(dialog, kFontSample, WM_SETFONT, reinterpret_cast<WPARAM>(g_font_dialog.SampleFont),
           TRUE);
}

// Writes the choice: the selected size and face, and the alphabet ticked; a list without a
// selection (and no alphabet ticked) leaves that part as it was.
void Apply(HWND dialog) {
  FontSpec* spec = g_font_dialog.Spec;
  if (g_font_dialog.Working.lfHeight != 0) spec->FontSize = g_font_dialog.Working.lfHeight;
  if (IsDlgButtonChecked(dialog, kFontAlphabetAccented) == BST_CHECKED) {
    spec->FontAsciiBase = kAccentedBase;
  } else if (IsDlgButtonChecked(dialog, kFontAlphabetLatin) == BST_CHECKED) {
    spec->FontAsciiBase = kLatinBase;
  } else if (IsDlgButtonChecked(dialog, kFontAlphabetHebrew) == BST_CHECKED) {
    spec->FontAsciiBase = kHebrewBase;
  }
  // An empty name stays empty while the default face is chosen: it draws the same.
  const bool default_kept = spec->FontName[0] == 0 && lstrcmpiW(g_font_dialog.Working.lfFaceName,
                                                                g_font_dialog.DefaultFace) == 0;
  if (g_font_dialog.Working.lfFaceName[0] != 0 && !default_kept) {
    lstrcpynW(spec->FontName, g_font_dialog.Working.lfFaceName, kFontNameUnits);
  }
}

LONG BaseOfChoice(int id) {
  for (const Alphabet& a : kAlphabets) {
    if (a.Id == id) return a.Base;
  }
  return kLatinBase;
}

INT_PTR Command(HWND dialog, WPARAM w_param) {
  int id = LOWORD(w_param);
  switch (id) {
    case IDOK:
      ReadFontChoice(dialog, kFontChoiceApply);
      FreeFaceList();
      EndDialog(dialog, kFontDialogOk);
      return TRUE;
    case IDCANCEL:
      FreeFaceList();
      EndDialog(dialog, kFontDialogCancel);
      return TRUE;
    case kFontFaceList:
    case kFontSizeList:
      if (g_font_dialog.Opening) return FALSE;
      ReadFontChoice(dialog, kFontChoiceListPreview);
      return FALSE;
    case kFontAlphabetLatin:
    case kFontAlphabetAccented:
    case kFontAlphabetHebrew:
      SetSampleText(dialog, BaseOfChoice(id));
      ReadFontChoice(dialog, kFontChoicePreview);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void SetSampleText(HWND dialog, LONG base) {
  for (int i = 0; i < kSampleLength; ++i) {
    g_font_dialog.SampleText[i] = static_cast<WCHAR>(base + i);
  }
  g_font_dialog.SampleText[kSampleLength] = 0;
  SetDlgItemTextW(dialog, kFontSample, g_font_dialog.SampleText);
}

void InitFontDialog(HWND dialog, FontSpec* spec) {
  assert(spec != nullptr && "the font dialog is opened on a FontSpec");
  g_font_dialog.Opening = TRUE;
  HWND owner = GetParent(dialog);
  HDC dc = GetDC(owner);
  FrameDialog(dialog, kDialogFrameFlags);
  ResetFaceList();
  g_font_dialog.Working = LOGFONTW{};
  g_font_dialog.Spec = spec;
  if (spec->FontAsciiBase == 0) spec->FontAsciiBase = kLatinBase;  // kept after Cancel too
  SetSampleText(dialog, spec->FontAsciiBase);
  for (const Alphabet& a : kAlphabets) {
    if (a.Base == spec->FontAsciiBase) CheckDlgButton(dialog, a.Id, BST_CHECKED);
  }
  EnumFontFamiliesW(dc, nullptr, AddFaceName, 0);
  ReadDefaultFace(dc);
  ReleaseDC(owner, dc);
  FillFaceList(dialog);
  FillSizeList(dialog);
  SetFocus(GetDlgItem(dialog, kFontFaceList));
  g_font_dialog.Opening = FALSE;
  // The sample shows the selected face from the start, not only once a list is touched.
  if (SendItem(dialog, kFontFaceList, LB_GETCURSEL) >= 0)
    ReadFontChoice(dialog, kFontChoiceListPreview);
}

void ReadFontChoice(HWND dialog, unsigned mode) {
  SelectedText(dialog, kFontFaceList, g_font_dialog.Working.lfFaceName, LF_FACESIZE);
  WCHAR size[kNumberUnits];
  if (SelectedText(dialog, kFontSizeList, size, kNumberUnits)) {
    g_font_dialog.Working.lfHeight = SizeFromText(size);
  }
  DeleteSampleFont();
  if (mode & kFontChoiceApply) {
    Apply(dialog);
  } else {
    Preview(dialog);
  }
}

void FontDialogLayout(int width, int height, FontControlPlace places[kFontControlCount],
                      int least_list_height) {
  int a = width - 14, b = height - 14;
  int x = 2 * a / 3, y = 2 * b / 3;
  if (y - 59 >= least_list_height) {
    places[0] = {kFontFaceList, 7, 7, x - 7, y - 7};
    places[1] = {kFontSizeList, x + 7, 59, a - x, y - 59};
    places[2] = {kFontSample, 7, y, a, b - y};
    places[3] = {kFontAlphabetLatin, x + 7, 7, a - x, 10};
    places[4] = {kFontAlphabetAccented, x + 7, 24, a - x, 10};
    places[5] = {kFontAlphabetHebrew, x + 7, 41, a - x, 10};
    return;
  }
  // Too low for the band of choices above the sizes: the lists side by side at the top, three
  // rows each, the choices in one row under them, the sample below.
  const int choices = 7 + least_list_height + 4, third = a / 3;
  places[0] = {kFontFaceList, 7, 7, x - 7, least_list_height};
  places[1] = {kFontSizeList, x + 7, 7, a - x, least_list_height};
  places[2] = {kFontSample, 7, choices + 14, a, std::max(0, b - choices - 14)};
  places[3] = {kFontAlphabetLatin, 7, choices, third, 10};
  places[4] = {kFontAlphabetAccented, 7 + third, choices, third, 10};
  places[5] = {kFontAlphabetHebrew, 7 + 2 * third, choices, a - 2 * third, 10};
}

void LayOutFontDialog(HWND dialog, int width, int height) {
  // Three rows of the size list and its border.
  HWND sizes = GetDlgItem(dialog, kFontSizeList);
  int least = 0;
  if (sizes != nullptr) {
    RECT frame{}, client{};
    GetWindowRect(sizes, &frame);
    GetClientRect(sizes, &client);
    const int border = (frame.bottom - frame.top) - (client.bottom - client.top);
    least = 3 * static_cast<int>(SendMessageW(sizes, LB_GETITEMHEIGHT, 0, 0)) + border;
  }
  FontControlPlace places[kFontControlCount];
  FontDialogLayout(width, height, places, least);
  for (const FontControlPlace& p : places) {
    HWND control = GetDlgItem(dialog, p.Id);
    if (control != nullptr) MoveWindow(control, p.X, p.Y, p.Width, p.Height, TRUE);
  }
}

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_INITDIALOG:
      InitFontDialog(dialog, reinterpret_cast<FontSpec*>(l_param));
      return FALSE;  // the focus is on the face list already
    case WM_COMMAND:
      return Command(dialog, w_param);
    case WM_SIZE:
      LayOutFontDialog(dialog, LOWORD(l_param), HIWORD(l_param));
      return FALSE;
    case WM_ACTIVATE:
      DialogKeepTaskBarHidden(w_param);
      return FALSE;
    case WM_DESTROY:
      DeleteSampleFont();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR RunFontDialog(HINSTANCE instance, HWND owner, FontSpec* spec) {
  // A missing template, as a dialog that cannot be made, yields -1: kFontDialogNotMade.
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(kResFontDialog), owner, FontDialogProc,
                         reinterpret_cast<LPARAM>(spec));
}
