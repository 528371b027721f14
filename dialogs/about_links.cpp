// The web links: the home page, the update address and the shell call that opens them.
#include <cstring>

#include "dialogs/about_dialog.h"
#include "platform/shellapi.h"
#include "resources/ui_about.h"
#include "resources/web_addresses.h"

namespace {

// Appends units to a buffer of fixed size and remembers when they did not all fit; the last
// unit is kept for the terminating 0.
struct AddressWriter {
  WCHAR* Buffer;
  size_t Units;
  size_t Used = 0;
  bool Overflow = false;
  void Put(WCHAR unit) {
    if (Used + 1 < Units) {
      Buffer[Used++] = unit;
    } else {
      Overflow = true;
    }
  }
  void Put(const WCHAR* text) {
    for (; *text; ++text) Put(*text);
  }
};

constexpr bool KeptAsItIs(WCHAR unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'a' && unit <= u'z') || unit == u'.' || unit == u'/';
}

// "%" and the unit in upper-case hexadecimal, at least two digits.
void PutEscaped(AddressWriter& out, WCHAR unit) {
  static const char kDigits[] = "0123456789ABCDEF";
  out.Put(u'%');
  int shift = 12;
  while (shift > 4 && ((unit >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.Put(static_cast<WCHAR>(kDigits[(unit >> shift) & 0xF]));
}

constexpr const WCHAR* kUpdatePath = u"/cgi-bin/upgrade";
constexpr const WCHAR* kQueryStart = u"?p=arm/";
constexpr const WCHAR* kVersionStart = u"&v=";

constexpr size_t Units(const WCHAR* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

constexpr size_t EncodedUnits(const WCHAR* text) {
  size_t n = 0;
  for (; *text; ++text) n += *text == u' ' || KeptAsItIs(*text) ? 1 : 3;  // the path is ASCII
  return n;
}

// web_address_check.cmake refuses a server too long for the buffer when the build is
// configured; it reads the buffer, the path and the version from the code and knows these
// pieces, which this holds it to.
static_assert(Units(UpdateServerAddress) + Units(kUpdatePath) + Units(kQueryStart) +
                      EncodedUnits(kProductPath) + Units(kVersionStart) + Units(kProgramVersion) <
                  kUpdateAddressUnits,
              "the update address does not fit its buffer");

}  // namespace

bool BuildUpdateAddress(const WCHAR* server, const WCHAR* product_path, WCHAR* buffer,
                        size_t units) {
  if (units == 0) return false;
  std::memset(buffer, 0, units * sizeof(WCHAR));
  AddressWriter out{buffer, units};
  out.Put(server);
  out.Put(kUpdatePath);
  out.Put(kQueryStart);
  for (const WCHAR* unit = product_path; *unit; ++unit) {
    if (*unit == u' ') {
      out.Put(u'+');
    } else if (KeptAsItIs(*unit)) {
      out.Put(*unit);
    } else {
      PutEscaped(out, *unit);
    }
  }
  out.Put(kVersionStart);
  out.Put(kProgramVersion);
  if (!out.Overflow) return true;
  // Cut, the address would name another page: nothing of it is kept.
  std::memset(buffer, 0, units * sizeof(WCHAR));
  return false;
}

void OpenUrl(HWND window, const WCHAR* address) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.hwnd = window;
  info.lpVerb = u"Open";
  info.lpFile = address;
  ShellExecuteEx(&info);
}

void OpenHomePage(HWND window) {
  OpenUrl(window, HomePageAddress);
}

void CheckForUpdates(HWND window) {
  WCHAR address[kUpdateAddressUnits];
  if (BuildUpdateAddress(UpdateServerAddress, kProductPath, address, kUpdateAddressUnits))
    OpenUrl(window, address);
}
