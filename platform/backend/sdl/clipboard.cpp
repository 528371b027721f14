// The desktop's clipboard, as text: the device's UTF-16 to SDL's UTF-8 and back. A unit that is
// not UTF-16 (a lone surrogate) becomes U+FFFD in the desktop's copy; bytes from another
// program that are not UTF-8 become U+FFFD here. Line ends pass as they are. On X11 another
// program's text is read whole by x_selection.cpp (SDL's reading loses large texts).
#include "platform/backend/sdl/sdl_state.h"
#include "platform/base/utf.h"

BackendSupport SdlSetClipboardText(const std::u16string& text) {
  if (SdlDisplayLost()) return BackendSupport::kFailed;
  if (SDL_SetClipboardText(Utf8FromUtf16(text).c_str()) != 0) return BackendSupport::kFailed;
  if (SdlXWindow() != 0) SdlNoteOwnClipboard(SdlXDisplay());
  return BackendSupport::kDone;
}

BackendSupport SdlGetClipboardText(std::u16string* text) {
  if (SdlDisplayLost()) return BackendSupport::kFailed;
  if (SdlXWindow() != 0) {
    std::string whole;
    switch (SdlReadX11Clipboard(SdlXWindow(), &whole)) {
      case SdlSelectionRead::kText:
        *text = Utf16FromUtf8Lossy(whole);
        return BackendSupport::kDone;
      case SdlSelectionRead::kFailed:
        return BackendSupport::kFailed;
      case SdlSelectionRead::kAskSdl:
        break;
    }
  }
  char* utf8 = SDL_GetClipboardText();  // "" when the clipboard holds no text
  if (!utf8) return BackendSupport::kFailed;
  *text = Utf16FromUtf8Lossy(utf8);
  SDL_free(utf8);
  return BackendSupport::kDone;
}
