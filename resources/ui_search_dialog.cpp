// Dialog template 115, the search dialog: a centred caption "Tamsel" with an OK button in it
// (extended style), no push buttons of its own, shown at its template size. Its controls in tab
// order: the "Search" label, the search text and the Match Case box. Also template 131, the
// desktop reader's Find All.
#include "platform/windlg.h"
#include "platform/winuser.h"
#include "resources/ui_ids.h"
#include "resources/ui_search.h"

namespace {

constexpr int kNoId = -1;  // the label is never reached by its id

const DialogItemResource kSearchDialogItems[] = {
    {u"STATIC", u"Search", kNoId, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 7, 7, 112, 8},
    {u"EDIT", u"", kIdcSearchText, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     0, 7, 21, 112, 13},
    {u"BUTTON", u"Match Case", kIdcMatchCase, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     0, 7, 41, 112, 10},
};

// Find All, framed to the screen when it opens (its controls then follow its size): the text and
// the Match Case box, the count, and the list of matches with "Not Found!" in its place when
// there are none.
const DialogItemResource kFindAllDialogItems[] = {
    {u"EDIT", u"", kIdcFindAllText, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     0, 7, 7, 146, 13},
    {u"BUTTON", u"Match Case", kIdcFindAllMatchCase,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 24, 146, 10},
    {u"STATIC", u"", kIdcFindAllCount, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 7, 38, 146,
     8},
    {u"LISTBOX", u"", kIdcFindAllList,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
         LBS_NOINTEGRALHEIGHT,
     0, 7, 50, 146, 103},
    {u"STATIC", u"Not Found!", kIdcFindAllNone, WS_CHILD | SS_CENTER | SS_NOPREFIX, 0, 7, 50, 146,
     8},
};

}  // namespace

const DialogResource kFindAllDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    160,
    160,
    u"Find All",
    u"System",
    8,
    kFindAllDialogItems,
    sizeof kFindAllDialogItems / sizeof kFindAllDialogItems[0]};

const DialogResource kSearchDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    126,
    58,
    u"Tamsel",
    u"System",
    8,
    kSearchDialogItems,
    sizeof kSearchDialogItems / sizeof kSearchDialogItems[0]};
