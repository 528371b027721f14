// The place kept across full screen.
#include "shell/full_screen.h"

#include "shell/place_history.h"

namespace {

struct FullScreenPlace {
  bool Kept;
  ReadingPlace Place;
};
FullScreenPlace g_full_screen_place;

}  // namespace

void ToggleFullScreen() {
  bool on = !DesktopIsFullScreen();
  if (on) g_full_screen_place = FullScreenPlace{true, CurrentPlace()};
  if (!DesktopSetFullScreen(on)) g_full_screen_place.Kept = false;
}

void FullScreenResized(HWND window) {
  if (!g_full_screen_place.Kept || DesktopIsFullScreen()) return;
  g_full_screen_place.Kept = false;
  // Another article since (a jump made in full screen) keeps its own place.
  if (g_full_screen_place.Place.Article == CurrentPlace().Article) {
    ShowReadingPlace(window, g_full_screen_place.Place);
  }
}
