// The edit control's path to the device clipboard; see control_clipboard.h.
#include "platform/controls/control_clipboard.h"

#include "platform/device/device_state.h"

// Hands text between the edit control and the clipboard calls of the device's backend. Both
// directions return false when there is no backend, it lacks the call, or it does not answer
// kDone.
bool ControlClipboardPut(const std::u16string& text) {
  const Backend* backend = Device().backend;
  if (!backend || !backend->set_clipboard_text) return false;
  return backend->set_clipboard_text(text) == BackendSupport::kDone;
}

bool ControlClipboardTake(std::u16string* text) {
  const Backend* backend = Device().backend;
  if (!backend || !backend->get_clipboard_text) return false;
  // Cleared first, so the empty check below cannot mistake the caller's old text for clipboard
  // text.
  text->clear();
  return backend->get_clipboard_text(text) == BackendSupport::kDone && !text->empty();
}
