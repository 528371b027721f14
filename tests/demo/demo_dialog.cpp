// A dialog with every kind of control the device has: statics (with and without a mnemonic,
// left, centred, right and a bitmap), a single-line edit with a limit that looks names up in a
// sorted list box as it changes, check boxes, a radio group, an owner-drawn button, a
// multi-line edit with a scroll bar, and OK / Cancel push buttons. What it gets goes to
// standard error, so that scripts can follow it.
#include "tests/demo/demo_dialog.h"

#include <cstdio>
#include <string>

namespace {

// Describes the demo dialog as static resource data and handles its messages. DemoResources hands
// out the table with the template and the bitmap; DemoRunDialog then opens the template by its id
// and blocks until DemoDialogProc calls EndDialog. Init fills the controls once, after which
// commands and notifications drive the lookup, the check box and the report lines. The ids below
// tie the template, the handler and the resource table together, so they have to agree in all
// three.
constexpr int kDialogId = 300;
constexpr int kBitmapId = 301;
// Small, Medium and Large must stay consecutive and in this order, because CheckRadioButton works
// on the range from first to last id.
constexpr int kName = 1101, kFruit = 1102, kBold = 1103, kItalic = 1104, kSmall = 1105,
              kMedium = 1106, kLarge = 1107, kOwner = 1108, kNotes = 1110, kOff = 1111;
// The edit control's limit and the buffer in LookUp both come from this value, so a full name
// always fits with its NUL.
constexpr int kNameLimit = 12;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP;

// The order matters: it is the tab order, and the mnemonic of the "Name" label moves the focus to
// the next control that can take it, the edit. WS_GROUP opens a group that lasts until the next
// item with that style, so the one on the owner-drawn button closes the radio group.
const DialogItemResource kItems[] = {
    {u"STATIC", u"&Name:", -1, kChild | SS_LEFT, 0, 4, 5, 28, 8},
    {u"EDIT", u"", kName, kChild | kTab | WS_BORDER | ES_AUTOHSCROLL, 0, 34, 3, 98, 12},
    {u"STATIC", u"Centred & no prefix", -1, kChild | SS_CENTER | SS_NOPREFIX, 0, 4, 18, 128, 8},
    {u"LISTBOX", u"", kFruit,
     kChild | kTab | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT,
     0, 4, 28, 66, 50},
    {u"STATIC", MAKEINTRESOURCEW(kBitmapId), -1, kChild | SS_BITMAP, 0, 74, 28, 20, 20},
    {u"STATIC", u"Right", -1, kChild | SS_RIGHT, 0, 96, 32, 36, 8},
    {u"BUTTON", u"&Bold", kBold, kChild | kTab | WS_GROUP | BS_AUTOCHECKBOX, 0, 74, 50, 58, 10},
    {u"BUTTON", u"Italic", kItalic, kChild | kTab | BS_CHECKBOX, 0, 74, 61, 58, 10},
    {u"BUTTON", u"Small", kSmall, kChild | kTab | WS_GROUP | BS_AUTORADIOBUTTON, 0, 4, 81, 46, 10},
    {u"BUTTON", u"Medium", kMedium, kChild | BS_AUTORADIOBUTTON, 0, 4, 91, 46, 10},
    {u"BUTTON", u"Large", kLarge, kChild | BS_AUTORADIOBUTTON, 0, 4, 101, 46, 10},
    {u"BUTTON", u"Owner drawn", kOwner, kChild | kTab | WS_GROUP | BS_OWNERDRAW, 0, 54, 81, 78, 14},
    {u"BUTTON", u"Off", kOff, kChild | kTab | WS_DISABLED | BS_PUSHBUTTON, 0, 54, 98, 78, 14},
    {u"EDIT", u"", kNotes, kChild | kTab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
     0, 4, 114, 128, 28},
    {u"BUTTON", u"OK", IDOK, kChild | kTab | WS_GROUP | BS_DEFPUSHBUTTON, 0, 24, 146, 44, 13},
    {u"BUTTON", u"Cancel", IDCANCEL, kChild | kTab | BS_PUSHBUTTON, 0, 76, 146, 44, 13},
};
// Positions and sizes are in dialog units, which scale with the font named here; another face or
// size resizes the whole dialog.
const DialogResource kDialog = {WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_CENTER | DS_SETFONT,
                                0,
                                0,
                                0,
                                136,
                                162,
                                u"Controls",
                                u"System",
                                8,
                                kItems,
                                sizeof kItems / sizeof kItems[0]};

// A 16 x 16 picture: a frame with a diagonal cross.
const BYTE kPictureBits[] = {
    0xFF, 0xFF, 0xC0, 0x03, 0xA0, 0x05, 0x90, 0x09, 0x88, 0x11, 0x84, 0x21, 0x82, 0x41, 0x81, 0x81,
    0x81, 0x81, 0x82, 0x41, 0x84, 0x21, 0x88, 0x11, 0x90, 0x09, 0xA0, 0x05, 0xC0, 0x03, 0xFF, 0xFF,
};
const COLORREF kPicturePalette[] = {RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x60, 0xC0)};
// Sixteen pixels at one bit each make two bytes a row, so the 32 bytes above are 16 rows, and two
// palette colours are enough.
const BitmapResource kPicture = {16, 16, 1, kPictureBits, 0, kPicturePalette, 2};

const ResourceEntry kResources[] = {
    {kResourceDialog, kDialogId, &kDialog, sizeof kDialog},
    {kResourceBitmap, kBitmapId, &kPicture, sizeof kPicture},
};

// Left unsorted with mixed capitals to exercise LBS_SORT. Indexes in the report lines refer to the
// sorted list box, not to this array.
const WCHAR* const kFruits[] = {u"pear", u"Apple", u"banana", u"Cherry", u"apricot",
                                u"Date", u"fig",   u"Grape",  u"kiwi",   u"Lemon"};

std::string Narrow(const WCHAR* text) {
  std::string s;
  // Code units outside ASCII become one question mark each, so a surrogate pair shows as two.
  for (; *text; ++text) s += *text < 0x80 ? static_cast<char>(*text) : '?';
  return s;
}

void Report(const std::string& line) {
  std::fprintf(stderr, "demo dialog: %s\n", line.c_str());
}

// The control paints nothing itself for BS_OWNERDRAW, so background, caption and focus mark are
// all drawn here, from the state flags of the item.
void DrawOwner(const DRAWITEMSTRUCT* item) {
  bool pressed = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH brush = CreateSolidBrush(pressed ? RGB(0xC0, 0x60, 0x00) : RGB(0xFF, 0xD0, 0x40));
  FillRect(item->hDC, &item->rcItem, brush);
  // The brush is made anew for each drawing and must be deleted each time, or every repaint would
  // leak one.
  DeleteObject(brush);
  RECT text = item->rcItem;
  // Without this the caption would be drawn on a box of the background colour over the fill.
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, pressed ? RGB(0xFF, 0xFF, 0xFF) : RGB(0x60, 0x30, 0x00));
  WCHAR caption[64];
  GetWindowTextW(item->hwndItem, caption, 64);
  DrawTextW(item->hDC, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (item->itemState & ODS_FOCUS) {
    RECT mark = item->rcItem;
    InflateRect(&mark, -2, -2);
    DrawFocusRect(item->hDC, &mark);
  }
}

void Init(HWND dialog) {
  SendDlgItemMessageW(dialog, kName, EM_LIMITTEXT, kNameLimit, 0);
  for (const WCHAR* fruit : kFruits) {
    SendDlgItemMessageW(dialog, kFruit, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
  }
  // Checks Medium and clears the others in the range, so the group starts with exactly one choice.
  CheckRadioButton(dialog, kSmall, kLarge, kMedium);
  SetDlgItemTextW(dialog, kNotes,
                  u"Notes wrap between words and scroll with the bar at the right when "
                  u"they grow longer than the box.");
}

// The name typed so far picks the first fruit that begins with it (the list keeps its
// selection when none does).
void LookUp(HWND dialog) {
  WCHAR name[kNameLimit + 1];
  GetDlgItemTextW(dialog, kName, name, kNameLimit + 1);
  // A start index of -1 searches the list from the top. The result is the index selected, or
  // LB_ERR, which is -1, when no item begins with the text; the report prints either.
  LRESULT found = SendDlgItemMessageW(dialog, kFruit, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(name));
  Report("lookup \"" + Narrow(name) + "\" -> " + std::to_string(found));
}

// Returns TRUE for the messages it deals with and FALSE to leave the rest to the dialog manager.
INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      // TRUE lets the dialog manager give the focus to the first control that takes it.
      return TRUE;
    case WM_DRAWITEM:
      if (wparam == kOwner) DrawOwner(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_COMMAND: {
      // The low word names the control and the high word says what happened to it; the same code
      // value can mean different things for different control classes, so the id is tested along
      // with it.
      int id = LOWORD(wparam), code = HIWORD(wparam);
      if (id == kName && code == EN_CHANGE) LookUp(dialog);
      if (id == kFruit && code == LBN_SELCHANGE) {
        Report("selchange " +
               std::to_string(SendDlgItemMessageW(dialog, kFruit, LB_GETCURSEL, 0, 0)));
      }
      // Italic is a plain BS_CHECKBOX, which does not change its own mark, so it is flipped here.
      // Bold is a BS_AUTOCHECKBOX and needs no code.
      if (id == kItalic && code == BN_CLICKED) {
        CheckDlgButton(dialog, kItalic,
                       IsDlgButtonChecked(dialog, kItalic) ? BST_UNCHECKED : BST_CHECKED);
      }
      if (id == kOwner && code == BN_CLICKED) Report("owner drawn clicked");
      // The notification code is not tested, because Enter and Escape also arrive as these two ids
      // without a click on the button.
      if (id == IDOK || id == IDCANCEL) {
        Report(id == IDOK ? "IDOK" : "IDCANCEL");
        // EndDialog only marks the dialog for closing; it goes away after this procedure returns,
        // and id becomes the result of DemoRunDialog.
        EndDialog(dialog, id);
      }
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

// The result is IDOK or IDCANCEL from EndDialog, or -1 if the dialog could not be created.
INT_PTR DemoRunDialog(HINSTANCE instance, HWND owner) {
  return DialogBoxParamW(instance, MAKEINTRESOURCEW(kDialogId), owner, DemoDialogProc, 0);
}

const ResourceEntry* DemoResources(size_t* count) {
  *count = sizeof kResources / sizeof kResources[0];
  // The table is static and stays owned by this code; callers only read it.
  return kResources;
}
