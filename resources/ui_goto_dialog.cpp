// Dialog template 130, Go to Article: a centred caption with an OK button in it (extended
// style), a label (the dialog names the numbers there are in it) and the number's edit.
#include "platform/windlg.h"
#include "platform/winuser.h"
#include "resources/ui_goto.h"
#include "resources/ui_ids.h"

namespace {

const DialogItemResource kGoToDialogItems[] = {
    {u"STATIC", u"Article", kIdcArticleRange, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 7,
     7, 112, 8},
    {u"EDIT", u"", kIdcArticleNumber,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, 0, 7, 21, 112,
     13},
};

}  // namespace

const DialogResource kGoToDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    126,
    42,
    u"Go to Article",
    u"System",
    8,
    kGoToDialogItems,
    sizeof kGoToDialogItems / sizeof kGoToDialogItems[0]};
