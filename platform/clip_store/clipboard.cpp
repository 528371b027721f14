// The Win32 clipboard calls over the backend's clipboard text. The backend holds the text (the
// desktop's clipboard, or the headless one); this file keeps only what Win32 adds around it:
// who has the clipboard open, who owns it, and the data block handed out or taken in, which the
// clipboard frees when its contents next change.
#include "platform/clip_store/clipboard_state.h"

#include <string>

#include "platform/base/fault_switches.h"
#include "platform/device/device_state.h"
#include "platform/heap_control.h"
#include "platform/winbase.h"
#include "platform/winclipboard.h"
#include "platform/winuser.h"

// The clipboard of the device run: who has it open and owns it, and the data block handed out.
struct ClipboardState {
  bool open = false;
  HWND opener = nullptr;  // may be NULL while open: held by the program itself
  HWND owner = nullptr;
  HLOCAL block = nullptr;  // the block last given or handed out, owned by the clipboard
  std::u16string block_text;
  bool block_ended = false;  // the block holds a 0 unit after its text
};

namespace {

ClipboardState& State() {
  return Device().clipboard.Get();
}

const Backend* ClipboardBackend() {
  return DeviceRunning() ? Device().backend : nullptr;
}

void DropBlock() {
  ClipboardState& s = State();
  if (s.block) LocalFree(s.block);
  s.block = nullptr;
  s.block_text.clear();
  s.block_ended = false;
}

bool NeedOpen() {
  if (State().open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

// What the backend holds: text, none (an empty text is none), or text it could not read whole
// (a large selection that another program did not hand over in time).
enum class BackendRead { kText, kNone, kFailed };

BackendRead BackendText(std::u16string* text) {
  const Backend* backend = ClipboardBackend();
  if (!backend) return BackendRead::kNone;
  if (FaultTake(FaultSwitch::kClipboardRead)) return BackendRead::kFailed;
  switch (backend->get_clipboard_text(text)) {
    case BackendSupport::kDone:
      return text->empty() ? BackendRead::kNone : BackendRead::kText;
    case BackendSupport::kFailed:
      return BackendRead::kFailed;
    default:
      return BackendRead::kNone;
  }
}

bool PutBackendText(const std::u16string& text) {
  const Backend* backend = ClipboardBackend();
  return backend && backend->set_clipboard_text(text) == BackendSupport::kDone;
}

// The text of a data block: up to its first 0 unit, never past the block's end.
std::u16string BlockText(HLOCAL block) {
  const auto* units = static_cast<const char16_t*>(LocalLock(block));
  size_t count = LocalSize(block) / sizeof(char16_t);
  size_t length = 0;
  while (length < count && units[length] != 0) ++length;
  return std::u16string(units, length);
}

}  // namespace

void ClipboardReset() {
  DropBlock();
  State() = ClipboardState();
}

void ClipboardFailOpen(unsigned n) {
  FaultArm(FaultSwitch::kClipboardOpen, n);
}

void ClipboardFailRead(unsigned n) {
  FaultArm(FaultSwitch::kClipboardRead, n);
}

BOOL WINAPI OpenClipboard(HWND owner) {
  ClipboardState& s = State();
  if (FaultTake(FaultSwitch::kClipboardOpen)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A window that was destroyed while it held the clipboard open no longer holds it.
  bool held = s.open && (s.opener == nullptr || IsWindow(s.opener));
  if (held && s.opener != owner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  s.open = true;
  s.opener = owner;
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  if (!NeedOpen()) return FALSE;
  State().open = false;
  State().opener = nullptr;
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  if (!NeedOpen()) return FALSE;
  ClipboardState& s = State();
  DropBlock();
  s.owner = s.opener;
  if (!PutBackendText(std::u16string())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  if (!NeedOpen()) return nullptr;
  if (format != CF_UNICODETEXT) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!data || !LocalLock(data)) {  // delayed rendering is not offered
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::u16string text = BlockText(data);
  if (!PutBackendText(text)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;  // the block stays the caller's
  }
  ClipboardState& s = State();
  if (s.block != data) DropBlock();
  s.block = data;
  s.block_ended = text.size() < LocalSize(data) / sizeof(char16_t);
  s.block_text = std::move(text);
  return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
  if (!NeedOpen()) return nullptr;
  std::u16string text;
  const BackendRead read = format == CF_UNICODETEXT ? BackendText(&text) : BackendRead::kNone;
  if (read != BackendRead::kText) {
    // No text is no error; text that could not be read whole is one, so that nobody takes it
    // for an empty clipboard.
    SetLastError(read == BackendRead::kFailed ? ERROR_READ_FAULT : ERROR_SUCCESS);
    return nullptr;
  }
  ClipboardState& s = State();
  // The same text hands out the same block; a text that changed (another program copied)
  // gets a new one.
  if (s.block && s.block_ended && s.block_text == text) return s.block;
  size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, bytes);
  if (!block) return nullptr;  // LocalAlloc set the error
  auto* units = static_cast<char16_t*>(LocalLock(block));
  text.copy(units, text.size());
  units[text.size()] = 0;
  DropBlock();
  s.block = block;
  s.block_ended = true;
  s.block_text = std::move(text);
  return block;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  std::u16string text;
  return format == CF_UNICODETEXT && BackendText(&text) != BackendRead::kNone ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats(void) {
  return IsClipboardFormatAvailable(CF_UNICODETEXT) ? 1 : 0;
}

HWND WINAPI GetClipboardOwner(void) {
  HWND owner = State().owner;
  return IsWindow(owner) ? owner : nullptr;
}

HWND WINAPI GetOpenClipboardWindow(void) {
  const ClipboardState& s = State();
  return s.open && IsWindow(s.opener) ? s.opener : nullptr;
}
