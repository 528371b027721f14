// Desktop input to the device's input events: the left button is the stylus, keys become
// virtual keys with the Ctrl, Alt and Shift states, typed text stays text (through the input
// method once it is open, so that dead keys and composed characters arrive), the wheel counts
// notches, and the window's close button, size and focus become the device's close, screen size
// and foreground. Positions are device pixels.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/x11/x11_state.h"
#include "platform/base/utf.h"
#include "platform/winuser.h"

namespace {

// X's buttons: the wheel's notches are presses of 4 (away from the user) and 5; 8 and 9 are the
// mouse's back and forward buttons.
constexpr unsigned int kWheelAway = 4;
constexpr unsigned int kWheelToward = 5;
constexpr unsigned int kBack = 8;
constexpr unsigned int kForward = 9;
// The keyboard's back and forward keys (XF86Back, XF86Forward).
constexpr KeySym kKeyBack = 0x1008FF26;
constexpr KeySym kKeyForward = 0x1008FF27;
// X's key codes are the kernel's plus 8; the kernel's codes of the letter and digit keys by row.
constexpr unsigned int kKernelOffset = 8;
// How long after a new size the window manager's naming of the state may still come.
constexpr long long kStateAfterSizeMs = 1000;
// For an input method's server to answer its first question.
constexpr int kInputMethodAnswerMs = 2000;

struct KeyName {
  KeySym key;
  UINT vk;
};

// Keys whose virtual key is not their own character.
constexpr KeyName kKeys[] = {
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Escape, VK_ESCAPE},
    {XK_BackSpace, VK_BACK},
    {XK_Delete, VK_DELETE},
    {XK_Insert, VK_INSERT},
    {XK_space, VK_SPACE},
    {XK_F1, VK_F1},
    {XK_F2, VK_F2},
    {XK_F3, VK_F3},
    {XK_F4, VK_F4},
    {XK_F5, VK_F5},
    {XK_F6, VK_F6},
    {XK_F7, VK_F7},
    {XK_F8, VK_F8},
    {XK_F9, VK_F9},
    {XK_F10, VK_F10},
    {XK_F11, VK_F11},
    {XK_F12, VK_F12},
    {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS},
    {XK_minus, VK_OEM_MINUS},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_Menu, VK_APPS},
    {kKeyBack, VK_BROWSER_BACK},
    {kKeyForward, VK_BROWSER_FORWARD},
};

// The keypad: its digits with Num Lock on, else the moving keys printed beside them, which are
// the main keys' virtual keys. The keysym the server gives already follows Num Lock.
constexpr KeyName kKeypad[] = {
    {XK_KP_0, '0'},
    {XK_KP_1, '1'},
    {XK_KP_2, '2'},
    {XK_KP_3, '3'},
    {XK_KP_4, '4'},
    {XK_KP_5, '5'},
    {XK_KP_6, '6'},
    {XK_KP_7, '7'},
    {XK_KP_8, '8'},
    {XK_KP_9, '9'},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_End, VK_END},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Up, VK_UP},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Delete, VK_DELETE},
};

// The letter and digit keys where a US keyboard has them (kernel key codes), for layouts
// without Latin letters: the accelerators still work.
struct KeyRow {
  unsigned int first_code;
  const char* keys;
};
constexpr KeyRow kRows[] = {
    {2, "1234567890"}, {16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};

void Push(const BackendEvent& event) {
  X11State().pending.push_back(event);
}

BackendEvent PointerEvent(BackendEventKind kind, int window_x, int window_y) {
  BackendEvent event;
  event.kind = kind;
  X11ScreenPointToDevice(window_x, window_y, &event.x, &event.y);
  return event;
}

// The mouse's back and forward buttons are the keyboard's browser keys, pressed and let go.
void SideButton(UINT vk) {
  BackendEvent event;
  event.vk = vk;
  for (BackendEventKind kind : {BackendEventKind::kKeyDown, BackendEventKind::kKeyUp}) {
    event.kind = kind;
    Push(event);
  }
}

void Wheel(const XButtonEvent& button, int notches) {
  BackendEvent event = PointerEvent(BackendEventKind::kWheel, button.x, button.y);
  event.wheel = notches;
  Push(event);
}

void ButtonDown(const XButtonEvent& button) {
  X11Desktop& s = X11State();
  switch (button.button) {
    case kWheelAway:
      Wheel(button, 1);
      return;
    case kWheelToward:
      Wheel(button, -1);
      return;
    case kBack:
    case kForward:
      SideButton(button.button == kBack ? VK_BROWSER_BACK : VK_BROWSER_FORWARD);
      return;
    case Button3:
      if (!s.left_down && X11ScreenContains(button.x, button.y)) {
        Push(PointerEvent(BackendEventKind::kContextMenu, button.x, button.y));
      }
      return;
    case Button1:
      break;
    default:
      return;
  }
  if (s.left_down || !X11ScreenContains(button.x, button.y)) return;  // the margin beyond
  // The server holds the pointer for the window while the button is down (its implicit grab),
  // so the release arrives even outside it.
  BackendEvent event = PointerEvent(BackendEventKind::kPointerDown, button.x, button.y);
  s.left_down = true;
  s.pointer_x = event.x;
  s.pointer_y = event.y;
  Push(event);
}

void ButtonUp(const XButtonEvent& button) {
  X11Desktop& s = X11State();
  if (button.button != Button1 || !s.left_down) return;
  s.left_down = false;
  Push(PointerEvent(BackendEventKind::kPointerUp, button.x, button.y));
}

void Motion(const XMotionEvent& motion) {
  X11Desktop& s = X11State();
  BackendEvent event =
      PointerEvent(s.left_down ? BackendEventKind::kPointerMove : BackendEventKind::kPointerHover,
                   motion.x, motion.y);
  if (event.x == s.pointer_x && event.y == s.pointer_y) return;  // within one device pixel
  s.pointer_x = event.x;
  s.pointer_y = event.y;
  Push(event);
}

// The text of a key press (UTF-8) and its keysym after the modifiers: through the input method
// when one is open, else from the keysym itself.
void LookUp(XKeyEvent* key, std::string* text, KeySym* keysym) {
  X11Desktop& s = X11State();
  text->clear();
  *keysym = NoSymbol;
  if (s.ic) {
    char buffer[64];
    Status status = 0;
    int length = Xutf8LookupString(s.ic, key, buffer, sizeof buffer, keysym, &status);
    if (status == XBufferOverflow) {
      std::string large(static_cast<size_t>(length), '\0');
      length = Xutf8LookupString(s.ic, key, large.data(), length, keysym, &status);
      if (length > 0) text->assign(large.data(), static_cast<size_t>(length));
    } else if (length > 0) {
      text->assign(buffer, static_cast<size_t>(length));
    }
    if (status != XLookupKeySym && status != XLookupBoth) *keysym = NoSymbol;
    return;
  }
  char ignored[16];
  XLookupString(key, ignored, sizeof ignored, keysym, nullptr);
  // Latin-1's keysyms are their characters; others carry theirs above 0x1000000.
  char32_t character = 0;
  if ((*keysym >= 0x20 && *keysym <= 0x7E) || (*keysym >= 0xA0 && *keysym <= 0xFF)) {
    character = static_cast<char32_t>(*keysym);
  } else if (*keysym >= 0x1000100 && *keysym <= 0x110FFFF) {
    character = static_cast<char32_t>(*keysym - 0x1000000);
  }
  if (character < 0x10000) {
    if (character) *text = Utf8FromUtf16(std::u16string(1, static_cast<char16_t>(character)));
  } else {
    const char32_t rest = character - 0x10000;
    const char16_t pair[] = {static_cast<char16_t>(0xD800 + (rest >> 10)),
                             static_cast<char16_t>(0xDC00 + (rest & 0x3FF))};
    *text = Utf8FromUtf16(std::u16string(pair, 2));
  }
}

// Control characters (a key pressed with Ctrl) are keys, not text.
bool Typed(const std::string& text) {
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F;
}

void Key(XKeyEvent* key) {
  const bool down = key->type == KeyPress;
  std::string text;
  KeySym shifted = NoSymbol;
  if (down) {
    LookUp(key, &text, &shifted);
  } else {
    char ignored[16];
    XLookupString(key, ignored, sizeof ignored, &shifted, nullptr);
  }
  const KeySym unshifted = XLookupKeysym(key, 0);
  UINT vk = X11VirtualKey(unshifted, shifted, key->keycode);
  if (vk == 0) {
    // A character made by the input method alone (the end of a dead-key sequence).
    if (down && Typed(text)) {
      BackendEvent typed;
      typed.kind = BackendEventKind::kText;
      Utf16FromUtf8(text, &typed.text);
      if (!typed.text.empty()) Push(typed);
    }
    return;
  }
  BackendEvent event;
  event.kind = down ? BackendEventKind::kKeyDown : BackendEventKind::kKeyUp;
  event.vk = vk;
  event.ctrl = (key->state & ControlMask) != 0;
  event.alt = (key->state & Mod1Mask) != 0;
  event.shift = (key->state & ShiftMask) != 0;
  // The text a key press makes in the desktop's keyboard layout travels with the key, whose
  // translation makes the character, so that it is not typed twice.
  if (down && Typed(text)) Utf16FromUtf8(text, &event.text);
  Push(event);
}

void Configured(const XConfigureEvent& configure) {
  X11Desktop& s = X11State();
  if (configure.window != s.window) return;
  if (configure.width == s.window_w && configure.height == s.window_h && s.frame) return;
  int width = 0, height = 0;
  X11ScreenSizeForWindow(configure.width, configure.height, &width, &height);
  // A maximized or full-screen size is the window manager's; the normal one stays the user's.
  s.maximized = X11WmMaximized();
  if (!s.maximized && !X11FullScreen()) {
    if (s.normal_taken_ms < 0) {
      s.earlier_normal_width = s.normal_width;
      s.earlier_normal_height = s.normal_height;
    }
    s.normal_taken_ms = X11NowMs();
    s.normal_width = width;
    s.normal_height = height;
  }
  s.image_current = false;  // the next picture goes to an image of the new size
  if (s.frame) s.frame_dirty = RECT{0, 0, s.frame->width, s.frame->height};
  if (width == s.screen_width && height == s.screen_height) return;
  s.screen_width = width;
  s.screen_height = height;
  BackendEvent event;
  event.kind = BackendEventKind::kResize;
  event.width = width;
  event.height = height;
  Push(event);
}

// The window manager names the window's state, maybe just after giving it the state's size: a
// size it gave for maximized or full screen a moment ago was no normal size.
void StateChanged(X11Desktop& s) {
  s.maximized = X11WmMaximized();
  const bool just_taken =
      s.normal_taken_ms >= 0 && X11NowMs() - s.normal_taken_ms <= kStateAfterSizeMs;
  if ((s.maximized || X11FullScreen()) && just_taken && s.earlier_normal_width > 0) {
    s.normal_width = s.earlier_normal_width;
    s.normal_height = s.earlier_normal_height;
  }
  s.normal_taken_ms = -1;
}

// Focus that moves for a grab (a global key of the desktop) or to the pointer's window is not
// the window's own.
void Focus(const XFocusChangeEvent& focus, bool gained) {
  X11Desktop& s = X11State();
  if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return;
  if (focus.detail == NotifyPointer || focus.detail == NotifyInferior) return;
  if (gained == s.focused) return;
  s.focused = gained;
  if (s.ic) (gained ? XSetICFocus : XUnsetICFocus)(s.ic);
  BackendEvent event;
  if (!gained && s.left_down) {
    // The release may never reach a window without the focus: lift the stylus here.
    s.left_down = false;
    BackendEvent up;
    up.kind = BackendEventKind::kPointerUp;
    up.x = s.pointer_x;
    up.y = s.pointer_y;
    Push(up);
  }
  event.kind = gained ? BackendEventKind::kFocusGained : BackendEventKind::kFocusLost;
  Push(event);
}

void ProtocolMessage(XClientMessageEvent& message) {
  X11Desktop& s = X11State();
  if (message.message_type != s.atoms.wm_protocols || message.format != 32) return;
  const Atom protocol = static_cast<Atom>(message.data.l[0]);
  if (protocol == s.atoms.wm_delete_window) {
    BackendEvent close;
    close.kind = BackendEventKind::kClose;
    Push(close);
  } else if (protocol == s.atoms.net_wm_ping) {
    // Answered at once: the window manager learns the program is alive.
    message.window = s.root;
    XSendEvent(s.display, s.root, False, SubstructureNotifyMask | SubstructureRedirectMask,
               reinterpret_cast<XEvent*>(&message));
  }
}

// The input method the locale's modifiers name ("@im=NAME"); empty: any.
std::string InputMethodName(const char* modifiers) {
  const char* at = modifiers ? std::strstr(modifiers, "@im=") : nullptr;
  if (!at) return std::string();
  at += 4;
  return std::string(at, std::strcspn(at, "@"));
}

// Whether each input method server that Xlib would open answers its first question (the locales
// it serves) in time. Xlib waits for that answer without a limit, so a server that has stopped
// while it still holds its name would hold the window up for good.
bool InputMethodServersAnswer(X11Desktop& s, const std::string& name) {
  const Atom servers = XInternAtom(s.display, "XIM_SERVERS", True);
  const Atom locales = XInternAtom(s.display, "LOCALES", True);
  if (servers == None || locales == None) return true;  // Xlib asks no server then
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> listed;
  if (XGetWindowProperty(s.display, RootWindow(s.display, 0), servers, 0, 1024, False, XA_ATOM,
                         &type, &format, &count, &rest, &data) == Success &&
      data && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    listed.assign(atoms, atoms + count);
  }
  if (data) XFree(data);
  for (Atom server : listed) {
    if (XGetSelectionOwner(s.display, server) == None) continue;
    if (!name.empty()) {
      char* server_name = XGetAtomName(s.display, server);
      const bool named = server_name && "@server=" + name == server_name;
      if (server_name) XFree(server_name);
      if (!named) continue;
    }
    // Asked from a window of its own, whose answer alone is taken from the queue.
    const Window asker = XCreateSimpleWindow(s.display, s.root, 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(s.display, server, locales, locales, asker, CurrentTime);
    XFlush(s.display);
    XEvent event;
    const bool answered = X11AwaitWindowEvent(asker, SelectionNotify, kInputMethodAnswerMs, &event);
    if (X11DisplayLost()) return false;
    XDestroyWindow(s.display, asker);
    if (!answered) return false;
  }
  return true;
}

}  // namespace

UINT X11VirtualKey(KeySym unshifted, KeySym shifted, unsigned int keycode) {
  for (const KeyName& pad : kKeypad) {
    if (pad.key == shifted) return pad.vk;
  }
  if (unshifted >= XK_a && unshifted <= XK_z) return static_cast<UINT>('A' + (unshifted - XK_a));
  if (unshifted >= XK_A && unshifted <= XK_Z) return static_cast<UINT>('A' + (unshifted - XK_A));
  if (unshifted >= XK_0 && unshifted <= XK_9) return static_cast<UINT>('0' + (unshifted - XK_0));
  for (const KeyName& name : kKeys) {
    if (name.key == unshifted) return name.vk;
  }
  if (keycode >= kKernelOffset) {
    const unsigned int code = keycode - kKernelOffset;
    for (const KeyRow& row : kRows) {
      if (code >= row.first_code && code < row.first_code + std::strlen(row.keys)) {
        return static_cast<UINT>(row.keys[code - row.first_code]);
      }
    }
  }
  return 0;
}

void X11OpenInputMethod() {
  X11Desktop& s = X11State();
  if (s.im_tried || X11DisplayLost()) return;
  s.im_tried = true;
  // The input method reads its compose table for the character type of the user's locale (the
  // program itself keeps the C locale), and the modifiers from XMODIFIERS.
  std::string kept = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C");
  if (XSupportsLocale()) {
    const char* modifiers = XSetLocaleModifiers("");
    if (InputMethodServersAnswer(s, InputMethodName(modifiers))) {
      s.im = XOpenIM(s.display, nullptr, nullptr, nullptr);
    }
    if (!s.im) {
      // The input method XMODIFIERS names is not running (or does not answer): Xlib's own
      // composing still gives the dead keys.
      XSetLocaleModifiers("@im=none");
      s.im = XOpenIM(s.display, nullptr, nullptr, nullptr);
    }
  }
  std::setlocale(LC_CTYPE, kept.c_str());
  if (!s.im) return;
  s.ic = XCreateIC(s.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                   s.window, XNFocusWindow, s.window, nullptr);
  if (!s.ic) {
    XCloseIM(s.im);
    s.im = nullptr;
    return;
  }
  long wanted = 0;
  XGetICValues(s.ic, XNFilterEvents, &wanted, nullptr);
  XWindowAttributes attributes{};
  XGetWindowAttributes(s.display, s.window, &attributes);
  XSelectInput(s.display, s.window, attributes.your_event_mask | wanted);
  if (s.focused) XSetICFocus(s.ic);
}

void X11CloseInputMethod() {
  X11Desktop& s = X11State();
  if (s.ic) XDestroyIC(s.ic);
  if (s.im) XCloseIM(s.im);
  s.ic = nullptr;
  s.im = nullptr;
}

void X11TranslateEvent(XEvent* event) {
  X11Desktop& s = X11State();
  switch (event->type) {
    case ButtonPress:
      ButtonDown(event->xbutton);
      return;
    case ButtonRelease:
      ButtonUp(event->xbutton);
      return;
    case MotionNotify:
      Motion(event->xmotion);
      return;
    case KeyPress:
    case KeyRelease:
      Key(&event->xkey);
      return;
    case ConfigureNotify:
      Configured(event->xconfigure);
      return;
    case Expose:
      X11ScreenExposed(event->xexpose.x, event->xexpose.y, event->xexpose.width,
                       event->xexpose.height, event->xexpose.count);
      return;
    case FocusIn:
    case FocusOut:
      Focus(event->xfocus, event->type == FocusIn);
      return;
    case PropertyNotify:
      if (event->xproperty.window == s.window && event->xproperty.atom == s.atoms.net_wm_state) {
        StateChanged(s);
      } else if (event->xproperty.window != s.window) {
        X11SelectionPropertyDeleted(event->xproperty);
      }
      return;
    case ClientMessage:
      ProtocolMessage(event->xclient);
      return;
    case DestroyNotify:
      X11WindowDestroyed(event->xdestroywindow.window);
      return;
    case SelectionRequest:
      X11SelectionRequested(event->xselectionrequest);
      return;
    case SelectionClear:
      X11SelectionCleared(event->xselectionclear);
      return;
    case MappingNotify:
      XRefreshKeyboardMapping(&event->xmapping);
      return;
    default:
      return;
  }
}
