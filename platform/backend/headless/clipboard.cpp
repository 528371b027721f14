// The headless backend has no desktop clipboard to share.
#include "platform/backend/headless/headless_state.h"

BackendSupport HeadlessSetClipboardText(const std::u16string&) {
  return BackendSupport::kUnsupported;
}

BackendSupport HeadlessGetClipboardText(std::u16string*) {
  return BackendSupport::kUnsupported;
}
