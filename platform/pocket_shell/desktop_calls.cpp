// The desktop additions of platform/desktop.h: the caption goes to the backend when it changes,
// full screen is the backend's, and night colours change what the screen composes to.
#include "platform/desktop.h"

#include "platform/device.h"

#include "platform/device/device_state.h"

BOOL WINAPI DesktopSetCaption(LPCWSTR text) {
  DeviceState& d = Device();
  std::u16string caption = text ? std::u16string(text) : std::u16string();
  if (!d.running || !d.backend) return FALSE;
  if (caption == d.desktop_caption) return TRUE;
  d.desktop_caption = caption;
  return d.backend->set_caption(caption) == BackendSupport::kDone;
}

BOOL WINAPI DesktopSetFullScreen(BOOL on) {
  DeviceState& d = Device();
  if (!d.running || !d.backend) return FALSE;
  if ((on != FALSE) == d.backend->full_screen()) return TRUE;
  SIZE screen = DeviceScreenSize();
  if (d.backend->set_full_screen(on != FALSE, &screen) != BackendSupport::kDone) return FALSE;
  if (screen.cx > 0 && screen.cy > 0) DeviceResizeScreen(screen.cx, screen.cy);
  return TRUE;
}

BOOL WINAPI DesktopIsFullScreen(void) {
  DeviceState& d = Device();
  return d.running && d.backend && d.backend->full_screen() ? TRUE : FALSE;
}

void WINAPI DesktopSetNightColours(BOOL on) {
  DeviceState& d = Device();
  if (d.night_colours == (on != FALSE)) return;
  d.night_colours = on != FALSE;
  d.presented_once = false;  // every colour changes: the whole screen is presented again
}

BOOL WINAPI DesktopNightColours(void) {
  return Device().night_colours ? TRUE : FALSE;
}

std::u16string DeviceDesktopCaption() {
  return Device().desktop_caption;
}
