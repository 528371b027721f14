// The window code's hooks into the parts above it (bars, the instance channel). Depends on
// nothing but the public headers: the parts themselves install their functions.
#include "platform/window/window_peers.h"

namespace {
WindowPeerHooks g_hooks;
}  // namespace

void WindowSetPeerHooks(const WindowPeerHooks& hooks) {
  g_hooks = hooks;
}

void WindowPeersOwnerResized(HWND owner) {
  if (g_hooks.owner_resized) g_hooks.owner_resized(owner);
}

bool WindowPeerIsRemote(HWND hwnd) {
  return g_hooks.is_remote && g_hooks.is_remote(hwnd);
}

HWND WindowPeerRemoteFind(LPCWSTR class_name, LPCWSTR title) {
  return g_hooks.remote_find ? g_hooks.remote_find(class_name, title) : nullptr;
}

HWND WindowPeerRemoteForeground() {
  return g_hooks.remote_foreground ? g_hooks.remote_foreground() : nullptr;
}

HWND WindowPeerRemoteParent(HWND hwnd) {
  return g_hooks.remote_parent ? g_hooks.remote_parent(hwnd) : nullptr;
}

BOOL WindowPeerRemoteActivate(HWND hwnd) {
  return g_hooks.remote_activate ? g_hooks.remote_activate(hwnd) : FALSE;
}
