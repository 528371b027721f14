// What each script action becomes as backend events.
#include <algorithm>
#include <cstdlib>

#include "platform/script/script.h"

namespace {

// Turns one parsed action into the backend events that play it out, appended to the caller's list
// in the order they are to be handled. Small helpers fill an event's common fields, and one switch
// on the action's kind picks the events. Values are passed on as the action holds them, with no
// check here. DeviceRunScriptLine handles the events one by one and settles the device before
// each, so the order matters.
constexpr int kDragStep = 8;  // pixels between the moves of a drag

BackendEvent Event(BackendEventKind kind) {
  BackendEvent e;
  e.kind = kind;
  return e;
}

BackendEvent Pointer(BackendEventKind kind, int x, int y) {
  BackendEvent e = Event(kind);
  e.x = x;
  e.y = y;
  return e;
}

BackendEvent Key(BackendEventKind kind, UINT vk, bool ctrl, bool alt, bool shift = false) {
  BackendEvent e = Event(kind);
  e.vk = vk;
  e.ctrl = ctrl;
  e.alt = alt;
  e.shift = shift;
  return e;
}

}  // namespace

void ScriptActionEvents(const ScriptAction& a, std::vector<BackendEvent>* out) {
  using K = BackendEventKind;
  // There is no default case: a kind without a case here yields no events and no error.
  switch (a.kind) {
    case ScriptActionKind::kNothing:
      return;
    case ScriptActionKind::kKey:
      // Modifiers are pressed before the key and let go after it, as on a keyboard.
      if (a.ctrl) out->push_back(Key(K::kKeyDown, VK_CONTROL, true, false));
      // The flags show the modifiers as they stand after the event: ctrl+alt+A sends Ctrl down
      // (ctrl), Alt down (both), A down and up (both), Alt up (ctrl), Ctrl up (none).
      if (a.alt) out->push_back(Key(K::kKeyDown, VK_MENU, a.ctrl, true));
      if (a.shift) out->push_back(Key(K::kKeyDown, VK_SHIFT, a.ctrl, a.alt, true));
      out->push_back(Key(K::kKeyDown, a.vk, a.ctrl, a.alt, a.shift));
      out->push_back(Key(K::kKeyUp, a.vk, a.ctrl, a.alt, a.shift));
      if (a.shift) out->push_back(Key(K::kKeyUp, VK_SHIFT, a.ctrl, a.alt, false));
      if (a.alt) out->push_back(Key(K::kKeyUp, VK_MENU, a.ctrl, false));
      if (a.ctrl) out->push_back(Key(K::kKeyUp, VK_CONTROL, false, false));
      return;
    case ScriptActionKind::kWheel: {
      if (a.ctrl) out->push_back(Key(K::kKeyDown, VK_CONTROL, true, false));
      BackendEvent e = Pointer(K::kWheel, a.x1, a.y1);
      e.wheel = a.id;
      out->push_back(e);
      if (a.ctrl) out->push_back(Key(K::kKeyUp, VK_CONTROL, false, false));
      return;
    }
    case ScriptActionKind::kTap:
      out->push_back(Pointer(K::kPointerDown, a.x1, a.y1));
      out->push_back(Pointer(K::kPointerUp, a.x1, a.y1));
      return;
    case ScriptActionKind::kDrag: {
      out->push_back(Pointer(K::kPointerDown, a.x1, a.y1));
      int dx = a.x2 - a.x1, dy = a.y2 - a.y1;
      // The longer axis sets the count, rounded down: from 0,0 to 20,10 gives 20 / 8 = 2 moves, to
      // 10,5 and 20,10. The minimum of 1 keeps a short drag from dividing by zero below.
      int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / kDragStep);
      for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last move land exactly on x2, y2.
        out->push_back(Pointer(K::kPointerMove, a.x1 + dx * i / steps, a.y1 + dy * i / steps));
      }
      out->push_back(Pointer(K::kPointerUp, a.x2, a.y2));
      return;
    }
    case ScriptActionKind::kType:
    case ScriptActionKind::kClipboardSet: {
      BackendEvent e = Event(a.kind == ScriptActionKind::kType ? K::kText : K::kClipboardSet);
      e.text = a.text;
      out->push_back(e);
      return;
    }
    case ScriptActionKind::kCommand:
    case ScriptActionKind::kAnswer: {
      BackendEvent e = Event(a.kind == ScriptActionKind::kCommand ? K::kCommand : K::kAnswer);
      e.id = a.id;
      out->push_back(e);
      return;
    }
    case ScriptActionKind::kShot: {
      BackendEvent e = Event(K::kShot);
      e.path = a.path;
      out->push_back(e);
      return;
    }
    case ScriptActionKind::kResize: {
      BackendEvent e = Event(K::kResize);
      e.width = a.width;
      e.height = a.height;
      out->push_back(e);
      return;
    }
    case ScriptActionKind::kClipboardPrint:
      out->push_back(Event(K::kClipboardPrint));
      return;
    case ScriptActionKind::kDialog:
      out->push_back(Event(K::kDescribeDialog));
      return;
    case ScriptActionKind::kHibernate:
      out->push_back(Event(K::kHibernate));
      return;
    case ScriptActionKind::kQuit:
      out->push_back(Event(K::kClose));
      return;
  }
}
