// The headless clipboard: text kept in the process, as the desktop's would be. It holds UTF-16
// units as they were given (a lone surrogate stays one), and is empty when the backend opens.
#include "platform/backend/headless/headless_state.h"

namespace {
std::u16string g_text;
}  // namespace

void HeadlessClipboardReset() {
  g_text.clear();
}

BackendSupport HeadlessSetClipboardText(const std::u16string& text) {
  g_text = text;
  return BackendSupport::kDone;
}

BackendSupport HeadlessGetClipboardText(std::u16string* text) {
  *text = g_text;
  return BackendSupport::kDone;
}
