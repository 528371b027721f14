// Dialog template 118, "Choose Section": no controls, the whole client area is the outline.
// The caption's OK button comes from the extended style; the scroll bar from the dialog's own
// SetScrollInfo, so the template has no WS_VSCROLL.
#include "platform/winuser.h"
#include "resources/ui_index.h"

const DialogResource kIndexDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT,
    WS_EX_CAPTIONOKBTN,
    0,
    0,
    160,
    160,
    u"Choose Section",
    u"System",
    8,
    nullptr,
    0};

static_assert((WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT) ==
              0x90C80840);
