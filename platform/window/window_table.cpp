// The table of live windows and classes, handle lookup, window geometry helpers and the z-order
// of top-level windows. Knows nothing of messages beyond the records it keeps.
#include <algorithm>

#include "platform/device/device_state.h"
#include "platform/window/window_record.h"

namespace {
bool InTopmostBand(const Window* w) {
  return (w->ex_style & WS_EX_TOPMOST) != 0;
}
}  // namespace

WindowTable& Windows() {
  return Device().windows.Get();
}

void WindowTableReset() {
  Device().windows.Get() = WindowTable();
}

HWND WindowHandleOf(uintptr_t number) {
  return reinterpret_cast<HWND>(number);
}

Window* WindowFind(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& table = Windows().windows;
  auto it = table.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == table.end() ? nullptr : it->second.get();
}

bool WindowIsTopLevel(const Window* w) {
  return !(w->style & WS_CHILD) || !w->parent;
}

Window* WindowTopLevelOf(Window* w) {
  while (w && !WindowIsTopLevel(w)) w = WindowFind(w->parent);
  return w;
}

WindowClassRecord* WindowClassFind(const std::u16string& name) {
  for (auto& c : Windows().classes) {
    if (c.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      char16_t a = c.name[i], b = name[i];
      if (a >= u'A' && a <= u'Z') a = a - u'A' + u'a';
      if (b >= u'A' && b <= u'Z') b = b - u'A' + u'a';
      same = a == b;
    }
    if (same) return &c;
  }
  return nullptr;
}

POINT WindowScreenOrigin(const Window* w) {
  POINT p{w->rect.left, w->rect.top};
  const Window* parent = WindowIsTopLevel(w) ? nullptr : WindowFind(w->parent);
  while (parent) {
    p.x += parent->client.left + parent->rect.left;
    p.y += parent->client.top + parent->rect.top;
    parent = WindowIsTopLevel(parent) ? nullptr : WindowFind(parent->parent);
  }
  return p;
}

POINT WindowClientScreenOrigin(const Window* w) {
  POINT p = WindowScreenOrigin(w);
  return POINT{p.x + w->client.left, p.y + w->client.top};
}

Surface* WindowSurfaceOf(Window* w, POINT* origin) {
  Window* top = WindowTopLevelOf(w);
  if (!top || !top->surface) return nullptr;
  POINT mine = WindowScreenOrigin(w);
  POINT base = WindowScreenOrigin(top);
  if (origin) *origin = POINT{mine.x - base.x, mine.y - base.y};
  return top->surface.get();
}

// ---- Z-order -----------------------------------------------------------------------------------

void WindowZRemove(HWND hwnd) {
  auto& z = Windows().top_levels;
  z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
}

namespace {
// Where a window of this band goes when put on top: before the first window of its band.
size_t BandTop(const Window* w) {
  auto& z = Windows().top_levels;
  if (InTopmostBand(w)) return 0;
  size_t i = 0;
  while (i < z.size()) {
    Window* other = WindowFind(z[i]);
    if (!other || !InTopmostBand(other)) break;
    ++i;
  }
  return i;
}

void InsertOwnedAbove(Window* owner) {
  // Owned windows stay above their owner: lift each of them (and theirs) to the top again.
  auto& z = Windows().top_levels;
  std::vector<HWND> owned;
  for (HWND h : z) {
    Window* o = WindowFind(h);
    if (o && o->owner == owner->handle) owned.push_back(h);
  }
  // Keep their relative order: the last in z (lowest) is lifted first.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    Window* o = WindowFind(*it);
    WindowZRemove(*it);
    z.insert(z.begin() + BandTop(o), *it);
    InsertOwnedAbove(o);
  }
}
}  // namespace

void WindowZInsertTop(Window* w) {
  WindowZRemove(w->handle);
  auto& z = Windows().top_levels;
  z.insert(z.begin() + BandTop(w), w->handle);
  InsertOwnedAbove(w);
}

void WindowZInsertBottom(Window* w) {
  WindowZRemove(w->handle);
  auto& z = Windows().top_levels;
  if (!InTopmostBand(w)) {
    z.push_back(w->handle);
    return;
  }
  // The bottom of the topmost band: below every other topmost window.
  size_t i = 0;
  while (i < z.size()) {
    Window* other = WindowFind(z[i]);
    if (!other || !InTopmostBand(other)) break;
    ++i;
  }
  z.insert(z.begin() + i, w->handle);
}

void WindowZInsertAfter(Window* w, HWND after) {
  auto& z = Windows().top_levels;
  Window* other = WindowFind(after);
  if (!other || other == w || InTopmostBand(other) != InTopmostBand(w)) {
    WindowZInsertTop(w);
    return;
  }
  WindowZRemove(w->handle);
  auto it = std::find(z.begin(), z.end(), after);
  z.insert(it == z.end() ? z.end() : it + 1, w->handle);
}
