// The desktop's clipboard, as text: the device's UTF-16 to UTF-8 and back. A unit that is not
// UTF-16 (a lone surrogate) becomes U+FFFD in the desktop's copy; bytes from another program that
// are not UTF-8 become U+FFFD here. Line ends pass as they are. Copying makes the window the
// owner of the CLIPBOARD selection, which hands the text to whoever asks while the program runs:
// as UTF-8, or as Latin-1 to the older programs that ask for STRING; a text larger than one
// request goes over in parts (INCR), as the conventions between X clients describe.
#include <X11/Xatom.h>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "platform/backend/x11/x11_state.h"
#include "platform/base/utf.h"

namespace {

// One transfer in parts under way: the text still to go to a requestor's property.
struct Transfer {
  Atom type = None;
  std::string bytes;
  size_t sent = 0;
  long long started_ms = 0;
};

// A requestor that stops taking parts (it ended, or gave up) has its transfer dropped after this.
constexpr long long kTransferLimitMs = 60000;

// By requestor and property: a requestor may have several conversions under way at once.
using TransferKey = std::pair<Window, Atom>;

std::map<TransferKey, Transfer>& Transfers() {
  static std::map<TransferKey, Transfer> g_transfers;
  return g_transfers;
}

// A text goes over in parts above this size: the server's limit for one request is far larger,
// but a whole large text in one property holds that much of the server's memory per requestor.
constexpr size_t kPartLargest = 256 * 1024;

// The largest part one request carries, with room for the request's own fields.
size_t PartSize(Display* display) {
  long words = XExtendedMaxRequestSize(display);
  if (words <= 0) words = XMaxRequestSize(display);
  return std::min(kPartLargest, static_cast<size_t>(std::max(words * 4 - 256, 4096L)));
}

// The text as Latin-1: characters beyond it become '?'.
std::string Latin1Of(const std::string& utf8) {
  std::u16string wide = Utf16FromUtf8Lossy(utf8);
  std::string latin1;
  latin1.reserve(wide.size());
  for (char16_t unit : wide) latin1.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
  return latin1;
}

// Hands the bytes over as `type`: whole when they fit one request, else announced as INCR and
// sent part by part as the requestor deletes the property.
bool Answer(X11Desktop& s, Window requestor, Atom property, Atom type, std::string bytes) {
  if (bytes.size() <= PartSize(s.display)) {
    XChangeProperty(s.display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return true;
  }
  long size = static_cast<long>(std::min<size_t>(bytes.size(), LONG_MAX));
  XSelectInput(s.display, requestor, PropertyChangeMask);
  XChangeProperty(s.display, requestor, property, XInternAtom(s.display, "INCR", False), 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
  Transfers()[{requestor, property}] = Transfer{type, std::move(bytes), 0, X11NowMs()};
  return true;
}

}  // namespace

void X11SelectionRequested(const XSelectionRequestEvent& request) {
  X11Desktop& s = X11State();
  std::erase_if(Transfers(), [](const auto& entry) {
    return X11NowMs() - entry.second.started_ms > kTransferLimitMs;
  });
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // An old client names no property: the target's name is the one to use.
  const Atom property = request.property != None ? request.property : request.target;
  const bool ours =
      s.clip_owned && request.selection == s.atoms.clipboard &&
      (request.time == CurrentTime || s.clip_time == CurrentTime || request.time >= s.clip_time);
  if (ours) {
    if (request.target == s.atoms.targets) {
      Atom targets[] = {s.atoms.targets, s.atoms.utf8_string, XA_STRING, s.atoms.text};
      XChangeProperty(s.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(targets), 4);
      reply.property = property;
    } else if (request.target == s.atoms.utf8_string || request.target == s.atoms.text) {
      if (Answer(s, request.requestor, property, s.atoms.utf8_string, s.clip_utf8)) {
        reply.property = property;
      }
    } else if (request.target == XA_STRING) {
      if (Answer(s, request.requestor, property, XA_STRING, Latin1Of(s.clip_utf8))) {
        reply.property = property;
      }
    }
  }
  XSendEvent(s.display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(s.display);
}

void X11SelectionCleared(const XSelectionClearEvent& clear) {
  X11Desktop& s = X11State();
  if (clear.selection != s.atoms.clipboard) return;
  // News of a takeover read only after a copy that came later: the clipboard is still this
  // program's.
  if (XGetSelectionOwner(s.display, s.atoms.clipboard) == s.window) return;
  s.clip_owned = false;  // another program copied: its text is the clipboard's now
  s.clip_utf8.clear();
}

// The next part of a transfer once the requestor has taken the last one (deleted the property);
// an empty part ends it.
bool X11SelectionPropertyDeleted(const XPropertyEvent& property) {
  auto it = Transfers().find({property.window, property.atom});
  if (it == Transfers().end() || property.state != PropertyDelete) return false;
  X11Desktop& s = X11State();
  Transfer& t = it->second;
  const size_t part = std::min(PartSize(s.display), t.bytes.size() - t.sent);
  XChangeProperty(s.display, property.window, property.atom, t.type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t.bytes.data() + t.sent),
                  static_cast<int>(part));
  t.sent += part;
  if (part == 0) {
    Transfers().erase(it);
    // The requestor's window is watched while any transfer to it goes on.
    auto next = Transfers().lower_bound({property.window, None});
    if (next == Transfers().end() || next->first.first != property.window) {
      XSelectInput(s.display, property.window, NoEventMask);
    }
  }
  XFlush(s.display);
  return true;
}

BackendSupport X11SetClipboardText(const std::u16string& text) {
  X11Desktop& s = X11State();
  if (X11DisplayLost() || !s.window) return BackendSupport::kFailed;
  const Time now = X11WmServerTime();
  XSetSelectionOwner(s.display, s.atoms.clipboard, s.window, now);
  if (XGetSelectionOwner(s.display, s.atoms.clipboard) != s.window) return BackendSupport::kFailed;
  s.clip_owned = true;
  s.clip_time = now;
  s.clip_utf8 = Utf8FromUtf16(text);
  return BackendSupport::kDone;
}

BackendSupport X11GetClipboardText(std::u16string* text) {
  X11Desktop& s = X11State();
  if (X11DisplayLost()) return BackendSupport::kFailed;
  std::string whole;
  switch (X11ReadClipboard(&whole)) {
    case X11SelectionRead::kText:
      *text = Utf16FromUtf8Lossy(whole);
      return BackendSupport::kDone;
    case X11SelectionRead::kOwn:
      *text = Utf16FromUtf8Lossy(s.clip_owned ? s.clip_utf8 : std::string());
      return BackendSupport::kDone;
    case X11SelectionRead::kFailed:
      break;
  }
  return BackendSupport::kFailed;
}
