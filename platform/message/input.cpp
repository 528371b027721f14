// Input from the backend as messages: keys and characters go to the focus window (or the
// foreground window when none has the focus), stylus events to the window under the point, in
// its client coordinates, or to its frame hooks when the point is outside the client area.
// Disabled windows get no input. TranslateMessage lives here too, as it undoes the key mapping.
#include "platform/device/device_state.h"
#include "platform/message/message_queue.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_record.h"

namespace {

struct Stylus {
  bool down = false;
  HWND frame_owner = nullptr;  // a press that began outside a client area
  POINT last{};
};

// What the backend says the last key press typed in the desktop's keyboard layout, for
// TranslateMessage; none: the device's own table decides.
struct KeyText {
  UINT vk = 0;
  std::u16string text;
};

}  // namespace

// The input of the device run: the stylus and the text of the last key press.
struct InputState {
  Stylus stylus;
  KeyText last_key_text;
};

namespace {

Stylus& S() {
  return Device().input.Get().stylus;
}

KeyText& LastKeyText() {
  return Device().input.Get().last_key_text;
}

bool EnabledChain(Window* w) {
  for (; w; w = WindowIsTopLevel(w) ? nullptr : WindowFind(w->parent)) {
    if (w->style & WS_DISABLED) return false;
  }
  return true;
}

HWND KeyTarget() {
  HWND target = GetFocus();
  if (!target) target = GetForegroundWindow();
  Window* w = WindowFind(target);
  if (!w || !EnabledChain(w) || !IsWindowVisible(target)) return nullptr;
  return target;
}

LPARAM KeyLParam(UINT vk, bool up, bool alt) {
  LPARAM lp = 1;
  if (alt) lp |= 1 << 29;
  if (up) lp |= static_cast<LPARAM>(3u) << 30;
  return static_cast<LPARAM>(static_cast<uint32_t>(lp) | ((vk & 0xFF) << 16));
}

WPARAM MouseKeys() {
  WPARAM keys = S().down ? MK_LBUTTON : 0;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  return keys;
}

void Pointer(const BackendEvent& e, std::deque<MSG>* out) {
  Stylus& s = S();
  UINT message = e.kind == BackendEventKind::kPointerDown ? WM_LBUTTONDOWN
                 : e.kind == BackendEventKind::kPointerUp ? WM_LBUTTONUP
                                                          : WM_MOUSEMOVE;
  POINT screen{e.x, e.y};
  s.last = screen;
  if (e.kind == BackendEventKind::kPointerHover && s.down) return;  // a drag is under way
  if (message == WM_LBUTTONDOWN) s.down = true;
  if (message == WM_LBUTTONUP && !s.down) return;  // an up without a down
  WPARAM keys = MouseKeys();
  if (message == WM_LBUTTONUP) {
    s.down = false;
    keys &= ~static_cast<WPARAM>(MK_LBUTTON);
  }

  // A press that began on a frame keeps going to that frame until the stylus is lifted.
  if (s.frame_owner && message != WM_LBUTTONDOWN) {
    HWND owner = s.frame_owner;
    if (message == WM_LBUTTONUP) s.frame_owner = nullptr;
    if (Window* w = WindowFind(owner)) {
      POINT o = WindowScreenOrigin(w);
      WindowGetFrameHooks().pointer(owner, message, POINT{screen.x - o.x, screen.y - o.y});
    }
    return;
  }
  HWND target = GetCapture();
  if (!target) {
    target = WindowFromPoint(screen);
    Window* w = WindowFind(target);
    if (!w) return;
    if (!EnabledChain(w)) return;  // a disabled window (a modal box's owner) gets nothing
    if (message == WM_LBUTTONDOWN) {
      Window* top = WindowTopLevelOf(w);
      if (top && GetForegroundWindow() != top->handle && !(top->ex_style & WS_EX_NOACTIVATE)) {
        SetForegroundWindow(top->handle);
        if (!WindowFind(target)) return;
      }
    }
    POINT o = WindowScreenOrigin(w);
    POINT local{screen.x - o.x, screen.y - o.y};
    if (!PtInRect(&w->client, local)) {
      if (message == WM_MOUSEMOVE && !s.down) return;
      if (message == WM_LBUTTONDOWN) s.frame_owner = target;
      WindowGetFrameHooks().pointer(target, message, local);
      return;
    }
  }
  POINT client = screen;
  ScreenToClient(target, &client);
  MSG m{target, message, keys, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)),
        0,      screen};
  out->push_back(m);
}

void Key(const BackendEvent& e, std::deque<MSG>* out) {
  bool up = e.kind == BackendEventKind::kKeyUp;
  UINT vk = e.vk & 0xFF;
  auto& keys = Windows().key_down;
  // The event carries the modifiers' state; the modifier keys themselves follow their own
  // presses and releases.
  keys[VK_CONTROL] = e.ctrl;
  keys[VK_MENU] = e.alt;
  keys[VK_SHIFT] = e.shift;
  keys[vk] = up ? 0 : 1;
  if (!up) LastKeyText() = KeyText{vk, e.text};
  bool alt = keys[VK_MENU] || vk == VK_MENU;
  HWND target = KeyTarget();
  if (!target) return;
  // F10 is the menu key, a system key of its own.
  bool system = (alt || vk == VK_F10) && !keys[VK_CONTROL];
  UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  out->push_back(MSG{target, message, vk, KeyLParam(vk, up, alt), 0, S().last});
}

void Text(const BackendEvent& e, std::deque<MSG>* out) {
  HWND target = KeyTarget();
  if (!target) return;
  for (char16_t c : e.text) out->push_back(MSG{target, WM_CHAR, c, 1, 0, S().last});
}

void Wheel(const BackendEvent& e, std::deque<MSG>* out) {
  HWND target = WindowFromPoint(POINT{e.x, e.y});
  Window* w = WindowFind(target);
  if (!w || !EnabledChain(w)) return;
  WPARAM wp = MAKEWPARAM(MouseKeys(), static_cast<WORD>(e.wheel * WHEEL_DELTA));
  out->push_back(MSG{target, WM_MOUSEWHEEL, wp, MAKELPARAM(e.x, e.y), 0, POINT{e.x, e.y}});
}

// The context click goes to the top-level window under the pointer, as WM_CONTEXTMENU with the
// window under it and the screen point; not while that window is disabled (behind a dialog).
void ContextMenu(const BackendEvent& e, std::deque<MSG>* out) {
  HWND under = WindowFromPoint(POINT{e.x, e.y});
  Window* w = WindowFind(under);
  if (!w || !EnabledChain(w)) return;
  HWND root = under;
  while (HWND parent = GetParent(root)) root = parent;
  out->push_back(MSG{root, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(under), MAKELPARAM(e.x, e.y), 0,
                     POINT{e.x, e.y}});
}

// The character a key makes, or 0.
WCHAR CharacterOf(UINT vk) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<WCHAR>(vk - 'A' + 1);
    return static_cast<WCHAR>(shift ? vk : vk - 'A' + 'a');
  }
  if (ctrl) return 0;
  if (vk >= '0' && vk <= '9') return static_cast<WCHAR>(vk);
  switch (vk) {
    case VK_SPACE:
      return u' ';
    case VK_RETURN:
      return u'\r';
    case VK_TAB:
      return u'\t';
    case VK_BACK:
      return u'\b';
    case VK_ESCAPE:
      return 0x1B;
  }
  return 0;
}

}  // namespace

void InputReset() {
  S() = Stylus();
  LastKeyText() = KeyText();
}

void InputToMessages(const BackendEvent& e, std::deque<MSG>* out) {
  switch (e.kind) {
    case BackendEventKind::kPointerDown:
    case BackendEventKind::kPointerMove:
    case BackendEventKind::kPointerUp:
    case BackendEventKind::kPointerHover:
      Pointer(e, out);
      return;
    case BackendEventKind::kKeyDown:
    case BackendEventKind::kKeyUp:
      Key(e, out);
      return;
    case BackendEventKind::kText:
      Text(e, out);
      return;
    case BackendEventKind::kWheel:
      Wheel(e, out);
      return;
    case BackendEventKind::kContextMenu:
      ContextMenu(e, out);
      return;
    default:
      return;
  }
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  UINT vk = static_cast<UINT>(msg->wParam);
  const KeyText& typed = LastKeyText();
  std::u16string text = typed.vk == vk ? typed.text : std::u16string();
  if (text.empty()) {
    if (WCHAR c = CharacterOf(vk)) text.push_back(c);
  }
  if (text.empty()) return FALSE;
  UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  for (char16_t c : text) PostMessageW(msg->hwnd, message, c, msg->lParam);
  return TRUE;
}
