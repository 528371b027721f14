// The desktop window's screen size (of its normal size, not a maximized one), zoom and maximized
// state, kept from one run to the next in the registry file beside the program's settings, under a
// key of the desktop window's own (the program's values are never touched). Read and written
// through the registry calls, as a program would.
#include "platform/backend/x11/x11_state.h"
#include "platform/winbase.h"
#include "platform/winreg.h"

namespace {

constexpr WCHAR kPlaceKey[] = u"Software\\Quillmere\\Orvantis\\Desktop";
constexpr WCHAR kWidthName[] = u"ScreenWidth";
constexpr WCHAR kHeightName[] = u"ScreenHeight";
constexpr WCHAR kZoomName[] = u"Zoom";
constexpr WCHAR kMaximizedName[] = u"Maximized";
constexpr DWORD kScreenLargest = 8192;
constexpr DWORD kZoomLargest = 16;

// A stored DWORD within [lo, hi], else 0.
int ReadNumber(HKEY key, const WCHAR* name, DWORD lo, DWORD hi) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value || value < lo || value > hi) {
    return 0;
  }
  return static_cast<int>(value);
}

bool WriteNumber(HKEY key, const WCHAR* name, int number) {
  DWORD value = static_cast<DWORD>(number);
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS;
}

}  // namespace

X11Place X11PlaceRead() {
  X11Place place;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kPlaceKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return place;
  }
  place.screen_width = ReadNumber(key, kWidthName, kDesktopScreenMinimum, kScreenLargest);
  place.screen_height = ReadNumber(key, kHeightName, kDesktopScreenMinimum, kScreenLargest);
  place.zoom = ReadNumber(key, kZoomName, 1, kZoomLargest);
  place.maximized = ReadNumber(key, kMaximizedName, 1, 1) == 1;
  if (place.screen_width == 0 || place.screen_height == 0)
    place.screen_width = place.screen_height = 0;
  RegCloseKey(key);
  return place;
}

bool X11PlaceWrite(const X11Place& place) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kPlaceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  bool written = WriteNumber(key, kWidthName, place.screen_width) &&
                 WriteNumber(key, kHeightName, place.screen_height) &&
                 WriteNumber(key, kZoomName, place.zoom) &&
                 WriteNumber(key, kMaximizedName, place.maximized ? 1 : 0);
  RegCloseKey(key);
  return written;
}
