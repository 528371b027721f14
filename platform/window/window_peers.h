// Device-internal: what the window code tells or asks of the parts above it — the bars that
// follow their owner, and the instance channel that knows the other reader's windows. Those
// parts sit above the window table, so they reach it through these hooks, which the device
// installs at its start; an unset hook means no such part (no bars, no other reader).
#pragma once

#include "platform/wintypes.h"

struct WindowPeerHooks {
  // The owner's client area changed size: its bars follow it.
  void (*owner_resized)(HWND owner) = nullptr;
  // Whether a handle is a window of the other reader, and what is known of it.
  bool (*is_remote)(HWND hwnd) = nullptr;
  HWND (*remote_find)(LPCWSTR class_name, LPCWSTR title) = nullptr;
  HWND (*remote_foreground)() = nullptr;
  HWND (*remote_parent)(HWND hwnd) = nullptr;
  BOOL (*remote_activate)(HWND hwnd) = nullptr;
};

void WindowSetPeerHooks(const WindowPeerHooks& hooks);

// Each answers as if there were no such part when its hook is unset.
void WindowPeersOwnerResized(HWND owner);
bool WindowPeerIsRemote(HWND hwnd);
HWND WindowPeerRemoteFind(LPCWSTR class_name, LPCWSTR title);
HWND WindowPeerRemoteForeground();
HWND WindowPeerRemoteParent(HWND hwnd);
BOOL WindowPeerRemoteActivate(HWND hwnd);
