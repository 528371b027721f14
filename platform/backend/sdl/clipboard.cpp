// The desktop's clipboard, as text: the device's UTF-16 to SDL's UTF-8 and back.
#include "platform/backend/sdl/sdl_state.h"
#include "platform/device/utf.h"

BackendSupport SdlSetClipboardText(const std::u16string& text) {
  return SDL_SetClipboardText(Utf8FromUtf16(text).c_str()) == 0 ? BackendSupport::kDone
                                                                : BackendSupport::kFailed;
}

BackendSupport SdlGetClipboardText(std::u16string* text) {
  char* utf8 = SDL_GetClipboardText();  // "" when the clipboard holds no text
  if (!utf8) return BackendSupport::kFailed;
  text->clear();
  Utf16FromUtf8(utf8, text);  // text that is not UTF-8 keeps what came before the bad byte
  SDL_free(utf8);
  return BackendSupport::kDone;
}
