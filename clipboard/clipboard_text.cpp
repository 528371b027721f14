// The clipboard step of Copy and Append. The clipboard is held open only for the moment of the
// read and of the write, with no owner window; the new contents are complete before it is
// emptied, so a failure on the way leaves the user's clipboard as it was.
#include <cstring>

#include "clipboard/clipboard_export.h"
#include "shell/common/allocate.h"

namespace {

// Units of a clipboard block before its first 0, never past the block's end.
size_t BlockUnits(HANDLE data, const WCHAR* units) {
  const size_t room = LocalSize(data) / sizeof(WCHAR);
  size_t n = 0;
  while (n < room && units[n] != 0) ++n;
  return n;
}

// A moveable block holding `old` (its units only) and then `text` with its terminating 0.
HLOCAL JoinedBlock(const WCHAR* old, size_t old_bytes, const WCHAR* text) {
  const size_t text_bytes = (wcslen(text) + 1) * sizeof(WCHAR);
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, old_bytes + text_bytes);
  if (block == nullptr) return nullptr;
  auto* units = static_cast<BYTE*>(LocalLock(block));
  if (old_bytes) std::memcpy(units, old, old_bytes);
  std::memcpy(units + old_bytes, text, text_bytes);
  LocalUnlock(block);
  return block;
}

}  // namespace

ClipboardRead ReadClipboardText(WCHAR** text, size_t* bytes) {
  *text = nullptr;
  *bytes = 0;
  if (!OpenClipboard(nullptr)) return ClipboardRead::kNoText;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* units = data ? static_cast<const WCHAR*>(LocalLock(data)) : nullptr;
  if (units == nullptr) {
    const bool none = data == nullptr && GetLastError() == ERROR_SUCCESS;
    CloseClipboard();
    return none ? ClipboardRead::kNoText : ClipboardRead::kUnreadable;
  }
  const size_t size = BlockUnits(data, units) * sizeof(WCHAR);
  // An empty copy still needs a block of its own, so ask for one unit at least.
  auto* copy = static_cast<WCHAR*>(AllocateOrQuit(size ? size : sizeof(WCHAR)));
  if (copy) std::memcpy(copy, units, size);
  LocalUnlock(data);
  CloseClipboard();
  if (copy == nullptr) return ClipboardRead::kNoMemory;
  *text = copy;
  *bytes = size;
  return ClipboardRead::kText;
}

void PutClipboardText(const WCHAR* text, BOOL append) {
  WCHAR* old = nullptr;
  size_t old_bytes = 0;
  // Without memory for the old text the program is ending, and an old text that could not be
  // read whole cannot be kept: either way the clipboard is left as it was rather than losing
  // the text the user meant to keep.
  if (append) {
    const ClipboardRead read = ReadClipboardText(&old, &old_bytes);
    if (read == ClipboardRead::kNoMemory || read == ClipboardRead::kUnreadable) return;
  }
  HLOCAL block = JoinedBlock(old, old_bytes, text);
  FreeBlock(old);
  if (block == nullptr) return;
  if (!OpenClipboard(nullptr)) {
    LocalFree(block);
    return;
  }
  EmptyClipboard();
  // The clipboard owns the block once it took it; a refused block stays ours.
  if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) LocalFree(block);
  CloseClipboard();
}
