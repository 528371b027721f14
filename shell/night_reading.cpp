// Night reading's setting and the device's night colours.
#include "shell/night_reading.h"

#include "shell/common/registry_settings.h"

namespace {
constexpr WCHAR kNightReadingName[] = u"NightReading";
}  // namespace

void LoadNightReading() {
  DesktopSetNightColours(ReadNumber(kDesktopKey, kNightReadingName, 0) != 0);
}

void ToggleNightReading() {
  BOOL on = !DesktopNightColours();
  DesktopSetNightColours(on);
  WriteNumber(kDesktopKey, kNightReadingName, on ? 1 : 0);
}
