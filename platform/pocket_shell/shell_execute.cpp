// ShellExecuteExW: the "Open" verb on a web address, handed to the backend (the desktop's
// browser, or a line on standard error headless). The address is checked here, before anything
// starts: only http and https, and nothing that a browser or a launcher could read as more than
// one address (spaces, control characters, units that are not UTF-16).
#include "platform/base/utf.h"
#include "platform/device/device_state.h"
#include "platform/shellapi.h"
#include "platform/winbase.h"
#include "platform/winuser.h"

namespace {

constexpr size_t kMaxAddress = 2048;
constexpr DWORD kHandheldRecordSize = 60;  // the record on the handheld's 32-bit build
constexpr intptr_t kOpened = 33;           // hInstApp above 32: the address was handed on

bool IsVerbOpen(LPCWSTR verb) {
  return verb == nullptr || verb[0] == 0 || lstrcmpiW(verb, u"open") == 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::u16string_view address) {
  if (address.empty() || address.size() > kMaxAddress) return false;
  size_t rest;
  if (StartsWithNoCase(address, u"http://")) {
    rest = 7;
  } else if (StartsWithNoCase(address, u"https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (rest >= address.size() || address[rest] == u'/' || address[rest] == u'?' ||
      address[rest] == u'#') {
    return false;  // no host
  }
  for (size_t i = 0; i < address.size(); ++i) {
    char16_t c = address[i];
    if (c <= 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= address.size() || address[i + 1] < 0xDC00 || address[i + 1] > 0xDFFF) {
        return false;
      }
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

BOOL Fail(LPSHELLEXECUTEINFOW info, DWORD error, int se_error, const std::u16string& why) {
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(se_error));
  if (!(info->fMask & SEE_MASK_FLAG_NO_UI)) MessageBoxW(info->hwnd, why.c_str(), nullptr, MB_OK);
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL WINAPI ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
  if (info == nullptr ||
      (info->cbSize != sizeof(SHELLEXECUTEINFOW) && info->cbSize != kHandheldRecordSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hProcess = nullptr;
  std::u16string address = info->lpFile ? std::u16string(info->lpFile) : std::u16string();
  if (!IsVerbOpen(info->lpVerb)) {
    return Fail(info, ERROR_NOT_SUPPORTED, SE_ERR_NOASSOC, u"Cannot do that with " + address);
  }
  if (!IsWebAddress(address)) {
    return Fail(info, ERROR_INVALID_PARAMETER, SE_ERR_NOASSOC,
                u"Cannot open " + address + u": only http and https addresses can be opened");
  }
  const Backend* backend = DeviceRunning() ? Device().backend : nullptr;
  BackendSupport done =
      backend ? backend->open_url(Utf8FromUtf16(address)) : BackendSupport::kUnsupported;
  if (done != BackendSupport::kDone) {
    return Fail(info, ERROR_FILE_NOT_FOUND, SE_ERR_FNF,
                u"Cannot open " + address + u": no browser could be started");
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(kOpened);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
