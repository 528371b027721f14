// The device layer as the program sees it: the one header the program's code includes for
// the Windows CE / Pocket PC interfaces it is written against.
#pragma once

#include "platform/commctrl.h"
#include "platform/desktop.h"
#include "platform/pocketshell.h"
#include "platform/shellapi.h"
#include "platform/winbase.h"
#include "platform/winclipboard.h"
#include "platform/winctl.h"
#include "platform/windlg.h"
#include "platform/wingdi.h"
#include "platform/winreg.h"
#include "platform/wintypes.h"
#include "platform/winuser.h"
