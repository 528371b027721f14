// System metrics and parameters of the emulated device: its screen, its scroll bars and edges.
#include "platform/device.h"
#include "platform/winuser.h"

// Answers size queries from two sources: the screen size and work area, read from the device
// during the call, and fixed pixel values for scroll bars, edges, icons and captions. An index
// without a case gives 0.
int WINAPI GetSystemMetrics(int index) {
  SIZE screen = DeviceScreenSize();
  RECT work = DeviceWorkArea();
  switch (index) {
    case SM_CXSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
      return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 13;
    case SM_CYCAPTION:
    case SM_CYMENU:
      return 26;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXFULLSCREEN:
      return work.right - work.left;
    case SM_CYFULLSCREEN:
      return work.bottom - work.top;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
  }
  return 0;
}

// Only the work-area query is served; another action, or a null pvparam, gives FALSE and writes
// nothing.
BOOL WINAPI SystemParametersInfoW(UINT action, UINT, LPVOID pvparam, UINT) {
  if (action == SPI_GETWORKAREA && pvparam) {
    *static_cast<RECT*>(pvparam) = DeviceWorkArea();
    return TRUE;
  }
  return FALSE;
}
