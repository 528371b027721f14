// The window code's hooks into the parts above it (bars, the instance channel). Depends on the
// device's record only: the parts themselves install their functions at every start.
#include "platform/window/window_peers.h"

#include "platform/device/device_state.h"

// The hooks of the device run.
struct WindowPeersState {
  WindowPeerHooks hooks;
};

namespace {

WindowPeerHooks& Hooks() {
  return Device().window_peers.Get().hooks;
}

}  // namespace

void WindowSetPeerHooks(const WindowPeerHooks& hooks) {
  Hooks() = hooks;
}

void WindowPeersOwnerResized(HWND owner) {
  if (Hooks().owner_resized) Hooks().owner_resized(owner);
}

bool WindowPeerIsRemote(HWND hwnd) {
  return Hooks().is_remote && Hooks().is_remote(hwnd);
}

HWND WindowPeerRemoteFind(LPCWSTR class_name, LPCWSTR title) {
  return Hooks().remote_find ? Hooks().remote_find(class_name, title) : nullptr;
}

HWND WindowPeerRemoteForeground() {
  return Hooks().remote_foreground ? Hooks().remote_foreground() : nullptr;
}

HWND WindowPeerRemoteParent(HWND hwnd) {
  return Hooks().remote_parent ? Hooks().remote_parent(hwnd) : nullptr;
}

BOOL WindowPeerRemoteActivate(HWND hwnd) {
  return Hooks().remote_activate ? Hooks().remote_activate(hwnd) : FALSE;
}
