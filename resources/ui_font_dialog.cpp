// Dialog template 105, "Choose Font": the installed faces on the left, the sizes on the right
// under three sample-alphabet choices, and the sample below both. The caption's OK button comes
// from the extended style and there are no push buttons; the dialog is resized to the screen on
// opening, so the positions here only hold until its first WM_SIZE lays it out.
#include "resources/ui_font_dialog.h"
#include "platform/windlg.h"

namespace {

constexpr DWORD kListStyle =
    WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kSampleStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;
constexpr DWORD kChoiceStyle = WS_VISIBLE | BS_AUTORADIOBUTTON;

// Each choice's caption shows the first letters of its alphabet.
const DialogItemResource kFontDialogItems[] = {
    {u"LISTBOX", u"", kFontFaceList, kListStyle | LBS_SORT, 0, 7, 7, 107, 94},
    {u"LISTBOX", u"", kFontSizeList, kListStyle, 0, 120, 44, 25, 56},
    {u"EDIT", u"", kFontSample, kSampleStyle, 0, 7, 106, 138, 50},
    {u"BUTTON", u"abc", kFontAlphabetLatin, kChoiceStyle | WS_GROUP | WS_TABSTOP, 0, 120, 4, 25,
     10},
    {u"BUTTON", u"\u00e0\u00e1\u00e2", kFontAlphabetAccented, kChoiceStyle, 0, 120, 16, 25, 10},
    {u"BUTTON", u"\u05d0\u05d1\u05d2", kFontAlphabetHebrew, kChoiceStyle, 0, 120, 28, 25, 10},
};

}  // namespace

const DialogResource kFontDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    152,
    167,
    u"Choose Font",
    u"System",
    8,
    kFontDialogItems,
    sizeof kFontDialogItems / sizeof kFontDialogItems[0]};
