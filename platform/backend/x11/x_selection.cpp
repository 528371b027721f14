// The desktop's clipboard read whole. A large text arrives in parts (the INCR transfer: the owner
// hands it over piece by piece, each taken from a property of the reader's window). The reader has
// a display connection of its own, so that waiting for the owner never takes events from the
// window's queue; every step has a time limit, and a transfer cut short is a failed read, never a
// shorter text.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <climits>

#include "platform/backend/x11/x11_state.h"

namespace {

constexpr int kStepTimeoutMs = 3000;  // for the owner's answer and for each part

struct SelectionReader {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = None, utf8 = None, incr = None, property = None;
};

SelectionReader& Reader() {
  static SelectionReader g_reader;
  return g_reader;
}

bool OpenReader() {
  SelectionReader& r = Reader();
  if (r.display) return true;
  r.display = XOpenDisplay(nullptr);
  if (!r.display) return false;
  r.window = XCreateSimpleWindow(r.display, DefaultRootWindow(r.display), 0, 0, 1, 1, 0, 0, 0);
  // The parts of an INCR transfer are announced as new values of the property.
  XSelectInput(r.display, r.window, PropertyChangeMask);
  r.clipboard = XInternAtom(r.display, "CLIPBOARD", False);
  r.utf8 = XInternAtom(r.display, "UTF8_STRING", False);
  r.incr = XInternAtom(r.display, "INCR", False);
  r.property = XInternAtom(r.display, "ORVANTIS_SELECTION", False);
  return true;
}

// The next event on the reader's window that `wanted` accepts, within the step's time.
template <typename Wanted>
bool WaitFor(const SelectionReader& r, Wanted wanted, XEvent* event) {
  const long long deadline = X11NowMs() + kStepTimeoutMs;
  for (;;) {
    while (XPending(r.display) > 0) {
      XNextEvent(r.display, event);
      if (wanted(*event)) return true;
    }
    const long long left = deadline - X11NowMs();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(r.display), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

// The property's bytes, deleted as they are taken (which asks an INCR owner for the next part).
bool TakeProperty(const SelectionReader& r, Atom* type, std::string* bytes) {
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(r.display, r.window, r.property, 0, LONG_MAX / 4, True, AnyPropertyType,
                         type, &format, &items, &after, &data) != Success) {
    return false;
  }
  bytes->clear();
  if (data && format == 8) bytes->assign(reinterpret_cast<char*>(data), items);
  if (data) XFree(data);
  return after == 0;
}

}  // namespace

X11SelectionRead X11ReadClipboard(std::string* utf8) {
  utf8->clear();
  if (!OpenReader()) return X11SelectionRead::kFailed;
  SelectionReader& r = Reader();
  const Window owner = XGetSelectionOwner(r.display, r.clipboard);
  if (owner == None) return X11SelectionRead::kText;  // nobody holds a text
  // This program's own window: waiting here for its answer would hold up the very loop that
  // gives it.
  if (owner == X11State().window) return X11SelectionRead::kOwn;
  XDeleteProperty(r.display, r.window, r.property);
  // An owner may still answer a request given up on, and an answer left in the queue would pass
  // for this one's: whatever the server has sent so far is dropped before asking.
  XSync(r.display, True);
  XConvertSelection(r.display, r.clipboard, r.utf8, r.property, r.window, CurrentTime);
  XFlush(r.display);
  XEvent event;
  const bool answered = WaitFor(
      r,
      [&](const XEvent& e) {
        return e.type == SelectionNotify && e.xselection.selection == r.clipboard;
      },
      &event);
  if (!answered) return X11SelectionRead::kFailed;
  if (event.xselection.property == None) return X11SelectionRead::kText;  // no text in it
  Atom type = None;
  std::string part;
  if (!TakeProperty(r, &type, &part)) return X11SelectionRead::kFailed;
  // Only text in UTF-8 counts: an owner may hand over its data in another form (a picture).
  if (type != r.incr) {
    if (type == r.utf8) *utf8 = std::move(part);
    return X11SelectionRead::kText;
  }
  // INCR: each new value of the property is the next part; an empty one ends the text.
  bool utf8_parts = false;
  for (;;) {
    const bool next = WaitFor(
        r,
        [&](const XEvent& e) {
          return e.type == PropertyNotify && e.xproperty.atom == r.property &&
                 e.xproperty.state == PropertyNewValue;
        },
        &event);
    if (!next || !TakeProperty(r, &type, &part)) {
      utf8->clear();
      return X11SelectionRead::kFailed;
    }
    if (part.empty()) {
      if (!utf8_parts) utf8->clear();
      return X11SelectionRead::kText;
    }
    utf8_parts = utf8_parts || type == r.utf8;
    utf8->append(part);
  }
}
