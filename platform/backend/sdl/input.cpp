// Desktop input to the device's input events: the left button is the stylus, keys become
// virtual keys with the Ctrl, Alt and Shift states, typed text stays text, the wheel counts
// notches, and the window's close button, size and focus become the device's close, screen size
// and foreground. Positions are device pixels.
#include <cmath>

#include "platform/backend/sdl/sdl_state.h"
#include "platform/base/utf.h"
#include "platform/winuser.h"

namespace {

struct KeyName {
  SDL_Keycode key;
  UINT vk;
};

// Keys whose virtual key is not their own character.
constexpr KeyName kKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_TAB, VK_TAB},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_F1, VK_F1},
    {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},
    {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},
    {SDLK_F6, VK_F6},
    {SDLK_F7, VK_F7},
    {SDLK_F8, VK_F8},
    {SDLK_F9, VK_F9},
    {SDLK_F10, VK_F10},
    {SDLK_F11, VK_F11},
    {SDLK_F12, VK_F12},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS},
    {SDLK_AC_BACK, VK_BROWSER_BACK},
    {SDLK_AC_FORWARD, VK_BROWSER_FORWARD},
};

// The keypad: digits with Num Lock on, else the moving keys printed beside them, which are the
// main keys' virtual keys (SDL names a keypad key by its digit whatever Num Lock says).
struct KeypadKey {
  SDL_Keycode key;
  UINT digit;
  UINT moving;
};
constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_0, '0', VK_INSERT}, {SDLK_KP_1, '1', VK_END},       {SDLK_KP_2, '2', VK_DOWN},
    {SDLK_KP_3, '3', VK_NEXT},   {SDLK_KP_4, '4', VK_LEFT},      {SDLK_KP_5, '5', VK_CLEAR},
    {SDLK_KP_6, '6', VK_RIGHT},  {SDLK_KP_7, '7', VK_HOME},      {SDLK_KP_8, '8', VK_UP},
    {SDLK_KP_9, '9', VK_PRIOR},  {SDLK_KP_PERIOD, 0, VK_DELETE},
};

void Push(const BackendEvent& event) {
  SdlState().pending.push_back(event);
}

BackendEvent PointerEvent(BackendEventKind kind, int window_x, int window_y) {
  BackendEvent event;
  event.kind = kind;
  SdlScreenPointToDevice(window_x, window_y, &event.x, &event.y);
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

void ButtonDown(const SDL_MouseButtonEvent& button) {
  SdlDesktop& s = SdlState();
  if (button.button == SDL_BUTTON_X1 || button.button == SDL_BUTTON_X2) {
    SideButton(button.button == SDL_BUTTON_X1 ? VK_BROWSER_BACK : VK_BROWSER_FORWARD);
    return;
  }
  if (button.button == SDL_BUTTON_RIGHT && !s.left_down) {
    if (SdlScreenContains(button.x, button.y)) {
      Push(PointerEvent(BackendEventKind::kContextMenu, button.x, button.y));
    }
    return;
  }
  if (button.button != SDL_BUTTON_LEFT || s.left_down) return;
  if (!SdlScreenContains(button.x, button.y)) return;  // the margin beyond the screen
  BackendEvent event = PointerEvent(BackendEventKind::kPointerDown, button.x, button.y);
  s.left_down = true;
  s.pointer_x = event.x;
  s.pointer_y = event.y;
  SDL_CaptureMouse(SDL_TRUE);  // the up arrives even when the button is released outside
  Push(event);
}

void ButtonUp(const SDL_MouseButtonEvent& button) {
  SdlDesktop& s = SdlState();
  if (button.button != SDL_BUTTON_LEFT || !s.left_down) return;
  s.left_down = false;
  SDL_CaptureMouse(SDL_FALSE);
  Push(PointerEvent(BackendEventKind::kPointerUp, button.x, button.y));
}

void Motion(const SDL_MouseMotionEvent& motion) {
  SdlDesktop& s = SdlState();
  BackendEvent event =
      PointerEvent(s.left_down ? BackendEventKind::kPointerMove : BackendEventKind::kPointerHover,
                   motion.x, motion.y);
  if (event.x == s.pointer_x && event.y == s.pointer_y) return;  // within one device pixel
  s.pointer_x = event.x;
  s.pointer_y = event.y;
  Push(event);
}

void Wheel(const SDL_MouseWheelEvent& wheel) {
  SdlDesktop& s = SdlState();
  float amount = wheel.preciseY;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
  s.wheel_rest += amount;
  int notches = static_cast<int>(std::trunc(s.wheel_rest));
  if (notches == 0) return;
  s.wheel_rest -= static_cast<float>(notches);
  BackendEvent event = PointerEvent(BackendEventKind::kWheel, wheel.mouseX, wheel.mouseY);
  event.wheel = notches;
  Push(event);
}

void Key(const SDL_KeyboardEvent& key) {
  UINT vk = SdlVirtualKey(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
  if (vk == 0) return;
  BackendEvent event;
  event.kind = key.type == SDL_KEYDOWN ? BackendEventKind::kKeyDown : BackendEventKind::kKeyUp;
  event.vk = vk;
  event.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  event.alt = (key.keysym.mod & KMOD_ALT) != 0;
  event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  // The text a key press makes in the desktop's keyboard layout follows it at once; it travels
  // with the key, whose translation makes the character, so that it is not typed twice.
  SDL_Event next;
  if (event.kind == BackendEventKind::kKeyDown &&
      SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    Utf16FromUtf8(next.text.text, &event.text);
  }
  Push(event);
}

void Text(const SDL_TextInputEvent& text) {
  BackendEvent event;
  event.kind = BackendEventKind::kText;
  Utf16FromUtf8(text.text, &event.text);  // what came before a bad byte, if any
  if (!event.text.empty()) Push(event);
}

void Window(const SDL_WindowEvent& window) {
  SdlDesktop& s = SdlState();
  BackendEvent event;
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int width = 0, height = 0;
      SdlScreenSizeForWindow(window.data1, window.data2, &width, &height);
      // A maximized or full-screen size is the window manager's; the normal one stays the user's.
      s.maximized = SdlWmMaximized();
      if (!s.maximized && !SdlFullScreen()) {
        s.normal_width = width;
        s.normal_height = height;
      }
      if (width == s.screen_width && height == s.screen_height) {
        SdlScreenExposed();
        return;
      }
      s.screen_width = width;
      s.screen_height = height;
      event.kind = BackendEventKind::kResize;
      event.width = width;
      event.height = height;
      Push(event);
      return;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      SdlScreenExposed();
      return;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      s.maximized = SdlWmMaximized();
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event.kind = BackendEventKind::kFocusGained;
      Push(event);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (s.left_down) {
        // The release may never reach a window without the focus: lift the stylus here.
        s.left_down = false;
        SDL_CaptureMouse(SDL_FALSE);
        BackendEvent up;
        up.kind = BackendEventKind::kPointerUp;
        up.x = s.pointer_x;
        up.y = s.pointer_y;
        Push(up);
      }
      event.kind = BackendEventKind::kFocusLost;
      Push(event);
      return;
    case SDL_WINDOWEVENT_CLOSE:
      event.kind = BackendEventKind::kClose;
      Push(event);
      return;
    default:
      return;
  }
}

}  // namespace

UINT SdlVirtualKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  for (const KeyName& name : kKeys) {
    if (name.key == key) return name.vk;
  }
  for (const KeypadKey& pad : kKeypad) {
    if (pad.key == key) return (mod & KMOD_NUM) ? pad.digit : pad.moving;
  }
  // A layout without Latin letters still has the keys where they are: the accelerators work.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<UINT>('A' + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<UINT>('1' + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

void SdlTranslateEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      ButtonDown(event.button);
      return;
    case SDL_MOUSEBUTTONUP:
      ButtonUp(event.button);
      return;
    case SDL_MOUSEMOTION:
      Motion(event.motion);
      return;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      return;
    case SDL_TEXTINPUT:
      Text(event.text);
      return;
    case SDL_WINDOWEVENT:
      Window(event.window);
      return;
    case SDL_SYSWMEVENT:
    case SDL_APP_TERMINATING:
      SdlSystemEvent(event);
      return;
    case SDL_QUIT: {
      // The desktop session ending: close the program as its close button would.
      BackendEvent close;
      close.kind = BackendEventKind::kClose;
      Push(close);
      return;
    }
    default:
      return;
  }
}
