// The desktop additions headless: the caption is written on standard error ("caption: TEXT",
// escaped as clipboard text is) by a run with a script, and full screen fills a display of
// kHeadlessDisplayWidth x kHeadlessDisplayHeight divided by the zoom, giving the earlier screen
// size back after.
#include <cstdio>

#include "platform/backend/headless/headless_state.h"
#include "platform/desktop.h"
#include "platform/script/script.h"

namespace {

struct FullScreen {
  bool on = false;
  int width = 0;  // the screen before
  int height = 0;
};

FullScreen& State() {
  static FullScreen state;
  return state;
}

}  // namespace

BackendSupport HeadlessSetCaption(const std::u16string& caption) {
  // Written beside a script's other output (--script); a device that a test drives in-process
  // keeps the caption for DeviceDesktopCaption only.
  if (DeviceCurrentOptions().script_path.empty()) return BackendSupport::kDone;
  std::fprintf(stderr, "caption: %s\n", ScriptEscapeText(caption).c_str());
  std::fflush(stderr);
  return BackendSupport::kDone;
}

BackendSupport HeadlessSetFullScreen(bool on) {
  FullScreen& f = State();
  if (on == f.on) return BackendSupport::kDone;
  if (on) {
    SIZE before = DeviceScreenSize();
    int zoom = DeviceCurrentOptions().zoom > 0 ? DeviceCurrentOptions().zoom : 1;
    f = FullScreen{true, before.cx, before.cy};  // on while the windows hear of the new size
    if (!DeviceResizeScreen(kHeadlessDisplayWidth / zoom, kHeadlessDisplayHeight / zoom)) {
      f.on = false;
      return BackendSupport::kFailed;
    }
  } else {
    f.on = false;
    if (!DeviceResizeScreen(f.width, f.height)) return BackendSupport::kFailed;
  }
  return BackendSupport::kDone;
}

bool HeadlessFullScreen() {
  return State().on;
}

void HeadlessDesktopReset() {
  State() = FullScreen();
}
