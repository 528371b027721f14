// The desktop additions headless: the caption is written on standard error ("caption: TEXT",
// escaped as clipboard text is) by a run with a script, and full screen fills a display of
// kHeadlessDisplayWidth x kHeadlessDisplayHeight divided by the zoom, giving the earlier screen
// size back after.
#include <cstdio>

#include "platform/backend/headless/headless_state.h"
#include "platform/desktop.h"
#include "platform/script/script.h"

namespace {

struct HeadlessDesktop {
  int zoom = 1;
  bool script = false;  // the run has a script, whose output the caption lines join
  bool full_screen = false;
  SIZE before{};  // the screen before full screen
};

HeadlessDesktop& State() {
  static HeadlessDesktop g_state;
  return g_state;
}

}  // namespace

void HeadlessDesktopReset(const DeviceOptions& options) {
  State() = HeadlessDesktop{options.zoom > 0 ? options.zoom : 1, !options.script_path.empty()};
}

BackendSupport HeadlessSetCaption(const std::u16string& caption) {
  // A device that a test drives in-process keeps the caption for DeviceDesktopCaption only.
  if (!State().script) return BackendSupport::kDone;
  std::fprintf(stderr, "caption: %s\n", ScriptEscapeText(caption).c_str());
  std::fflush(stderr);
  return BackendSupport::kDone;
}

BackendSupport HeadlessSetFullScreen(bool on, SIZE* screen) {
  HeadlessDesktop& d = State();
  if (on == d.full_screen) return BackendSupport::kDone;
  d.full_screen = on;  // on while the windows hear of the new size
  if (on) {
    d.before = *screen;
    *screen = SIZE{kHeadlessDisplayWidth / d.zoom, kHeadlessDisplayHeight / d.zoom};
  } else {
    *screen = d.before;
  }
  return BackendSupport::kDone;
}

bool HeadlessFullScreen() {
  return State().full_screen;
}
