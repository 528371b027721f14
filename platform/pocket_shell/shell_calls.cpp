// The Pocket PC shell's calls: SHFullScreen (task bar, start icon, input-panel button),
// SHInitDialog (dialogs sized to the screen below the task bar, with a Done button), the input
// panel (SipShowIM, SHSipPreference), SHHandleWMSettingChange / SHHandleWMActivate, and the
// platform version.
#include <vector>

#include "platform/bars/bar_model.h"
#include "platform/controls/control_base.h"
#include "platform/device.h"
#include "platform/device/device_state.h"
#include "platform/dialog_manager/modal_dialog.h"
#include "platform/frame/frame_hooks.h"
#include "platform/frame/ui_draw.h"
#include "platform/pocket_shell/shell_state.h"
#include "platform/pocket_shell/taskbar_marks.h"
#include "platform/pocketshell.h"
#include "platform/winbase.h"
#include "platform/winctl.h"

// The shell of the device run: the task bar's marks, the input panel and the calls made to it.
struct ShellState {
  // These defaults are what a device start restores, since ShellPartsStart assigns a fresh
  // ShellState.
  bool start_icon = true;
  bool sip_button = true;
  bool sip_up = false;
  std::vector<InputPanelRecord> calls;
};

namespace {

ShellState& State() {
  return Device().shell.Get();
}

// Logs a call for DeviceInputPanelCalls. Callers that take a window check it first, so a call
// refused for a bad window leaves no entry.
void Record(InputPanelCall call, HWND hwnd, DWORD value) {
  DeviceRecordKeep(&State().calls, InputPanelRecord{call, hwnd, value});
}

void Refresh() {
  TaskBarMarksRefresh();
  BarsRefreshAll();
}

// Looks at SIPF_ON alone: flags without it lower the panel. Asking for the state it already has
// skips the redraw and still succeeds. Nothing is recorded here, so panel changes from
// SHInitDialog and SHHandleWMActivate stay out of the log.
BOOL ShowPanel(DWORD flags) {
  bool up = (flags & SIPF_ON) != 0;
  if (up != State().sip_up) {
    State().sip_up = up;
    Refresh();
  }
  return TRUE;
}

}  // namespace

void ShellPartsStart() {
  State() = ShellState{};
  BarsReset();
  DialogsReset();
  ControlsRegisterClasses();
  WindowFrameHooks hooks = ShellFrameHooks();
  // The menu key hook is filled in before the hooks are installed, so that the key reaches the
  // bars.
  hooks.menu_key = BarMenuKey;
  WindowSetFrameHooks(hooks);
  TaskBarMarksInstall();
}

bool ShellStartIconShown() {
  return State().start_icon;
}
bool ShellSipButtonShown() {
  return State().sip_button;
}
bool ShellInputPanelUp() {
  return State().sip_up;
}

// Returns the live list, not a copy: later shell calls add to it and DeviceClearInputPanelCalls
// empties it.
const std::vector<InputPanelRecord>& DeviceInputPanelCalls() {
  return State().calls;
}
void DeviceClearInputPanelCalls() {
  State().calls.clear();
}
bool DeviceInputPanelUp() {
  return ShellInputPanelUp();
}
bool DeviceInputPanelButtonShown() {
  return ShellSipButtonShown();
}

// Each pair of bits is applied hide first, then show, so show wins when both are set, and a pair
// with neither bit leaves its part as it was.
BOOL WINAPI SHFullScreen(HWND hwnd, DWORD state) {
  if (!IsWindow(hwnd)) return FALSE;
  Record(InputPanelCall::kSHFullScreen, hwnd, state);
  ShellState& s = State();
  if (HWND bar = DeviceTaskBarWindow()) {
    if (state & SHFS_HIDETASKBAR) ShowWindow(bar, SW_HIDE);
    // Shows the task bar without taking activation from the program's window.
    if (state & SHFS_SHOWTASKBAR) ShowWindow(bar, SW_SHOWNOACTIVATE);
  }
  if (state & SHFS_HIDESTARTICON) s.start_icon = false;
  if (state & SHFS_SHOWSTARTICON) s.start_icon = true;
  if (state & SHFS_HIDESIPBUTTON) s.sip_button = false;
  if (state & SHFS_SHOWSIPBUTTON) s.sip_button = true;
  Refresh();
  return TRUE;
}

BOOL WINAPI SipShowIM(DWORD flags) {
  Record(InputPanelCall::kSipShowIM, nullptr, flags);
  return ShowPanel(flags);
}

BOOL WINAPI SHSipPreference(HWND hwnd, SIPSTATE state) {
  if (!IsWindow(hwnd)) return FALSE;
  // Recorded before the state is examined, so an unknown state that returns FALSE is logged too.
  Record(InputPanelCall::kSHSipPreference, hwnd, static_cast<DWORD>(state));
  switch (state) {
    case SIP_UP:
      return ShowPanel(SIPF_ON);
    case SIP_DOWN:
    case SIP_FORCEDOWN:
      return ShowPanel(SIPF_OFF);
    case SIP_UNCHANGED:
    case SIP_INPUTDIALOG:
      // Accepted without touching the panel.
      return TRUE;
  }
  return FALSE;
}

BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM, LPARAM, PSHACTIVATEINFO info) {
  // The input panel's size never changes here, so nothing has to be resized; the record is
  // checked as the shell checks it.
  return IsWindow(hwnd) && info != nullptr && info->cbSize == sizeof(SHACTIVATEINFO);
}

// Deactivation stores the panel's state in the caller's record; activation brings the panel to the
// state the record's fSipUp asks for. The record must keep its cbSize set between calls, or it is
// refused unchanged.
BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wparam, LPARAM, PSHACTIVATEINFO info, DWORD) {
  if (!IsWindow(hwnd) || info == nullptr || info->cbSize != sizeof(SHACTIVATEINFO)) return FALSE;
  if (LOWORD(wparam) == WA_INACTIVE) {
    info->fSipOnDeactivation = State().sip_up;
  } else if (info->fSipUp != static_cast<UINT>(State().sip_up)) {
    // Reached on activation when the two differ: with fSipUp 1 and the panel down, the panel is
    // raised.
    ShowPanel(info->fSipUp ? SIPF_ON : SIPF_OFF);
  }
  info->fActive = LOWORD(wparam) != WA_INACTIVE;
  return TRUE;
}

// dwFlags counts only when dwMask has SHIDIM_FLAGS, so a record without that bit is refused. Style
// changes come before sizing, and the frame is recalculated last.
BOOL WINAPI SHInitDialog(PSHINITDLGINFO info) {
  if (info == nullptr || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) return FALSE;
  HWND dialog = info->hDlg;
  DWORD flags = info->dwFlags;
  if (flags & SHIDIF_DONEBUTTON) {
    LONG ex = GetWindowLongW(dialog, GWL_EXSTYLE);
    SetWindowLongW(dialog, GWL_EXSTYLE, static_cast<LONG>(ex | WS_EX_CAPTIONOKBTN));
    LONG style = GetWindowLongW(dialog, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a dialog with just a border must not
    // pass as having a caption.
    if ((style & WS_CAPTION) != WS_CAPTION) {
      SetWindowLongW(dialog, GWL_STYLE, style | WS_CAPTION);  // the button needs a caption
    }
  }
  if (flags & SHIDIF_SIPDOWN) ShowPanel(SIPF_OFF);
  if (flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN)) {
    RECT work = DeviceWorkArea();
    int bottom = work.bottom;
    // Without SHIDIF_FULLSCREENNOMENUBAR the dialog leaves the menu bar's strip free.
    if (!(flags & SHIDIF_FULLSCREENNOMENUBAR)) bottom -= ui::kBarHeight;
    // For example, a work area from 26 to 320 and a bar 26 high give a bottom of 294 and a height
    // of 268.
    MoveWindow(dialog, work.left, work.top, work.right - work.left, bottom - work.top, TRUE);
  }
  // Window styles set through SetWindowLongW take effect on the frame only after SWP_FRAMECHANGED;
  // the other flags keep position, size, order and activation.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

// The size must match exactly, so the caller has to set dwOSVersionInfoSize first. The version
// numbers come from the running device's options.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DeviceOptions& options = DeviceCurrentOptions();
  info->dwMajorVersion = options.os_major;
  info->dwMinorVersion = options.os_minor;
  info->dwBuildNumber = 0;
  info->dwPlatformId = VER_PLATFORM_WIN32_CE;
  info->szCSDVersion[0] = 0;
  return TRUE;
}
