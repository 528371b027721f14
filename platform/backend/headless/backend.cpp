// The headless backend's table: no window, input from a script.
#include "platform/backend/headless/headless_state.h"
#include "platform/backend/wake_pipe.h"

namespace {

bool Open(DeviceOptions* options, std::string* error) {
  HeadlessClipboardReset();
  if (options->zoom <= 0) options->zoom = 1;  // the screenshots' zoom
  HeadlessDesktopReset(*options);
  return HeadlessOpenScript(*options, error);
}

// No window to raise: the device's foreground is all there is.
BackendSupport HeadlessRaiseWindow() {
  return BackendSupport::kDone;
}

bool HeadlessOutOfSight() {
  return false;
}

void Close() {
  HeadlessCloseScript();
}

const Backend kHeadless = {
    "headless",
    Open,
    Close,
    HeadlessPresent,
    HeadlessWait,
    WakePipeWake,
    HeadlessSetClipboardText,
    HeadlessGetClipboardText,
    HeadlessOpenUrl,
    HeadlessRaiseWindow,
    HeadlessOutOfSight,
    HeadlessSetCaption,
    HeadlessSetFullScreen,
    HeadlessFullScreen,
};

}  // namespace

const Backend* BackendHeadless() {
  return &kHeadless;
}
