// Device-internal: one running reader per settings file, across processes. The first process
// to start for a settings file listens on a Unix socket named from the file's canonical path
// (in $XDG_RUNTIME_DIR, or a private folder of the user); a later one connects to it, and its
// FindWindowW, GetForegroundWindow, GetParent, SendMessageW, PostMessageW and
// SetForegroundWindow then reach the windows of the first through that socket. Only processes
// of the same user are heard. main() starts the channel; in-process tests never do, so they
// never see each other.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/wintypes.h"

enum class InstanceRole {
  kAlone,   // no channel (none could be made): the process runs on its own
  kFirst,   // this process listens for the settings file
  kSecond,  // another process listens: its windows are reachable
};

// Claims the channel of the settings file in folder (empty: the user's runtime folder when it is
// private to the user). A socket left by a process that was killed is replaced, and so is
// anything else at its path (a symbolic link, a file, a listener that does not answer in the
// readers' protocol); two processes starting at once end with one listening. A running reader
// that does not answer ends this process (kInstanceUnansweredExit); a stop signal while waiting
// ends it too (128 + the signal). Needs a running device (requests are handled on the GUI thread).
InstanceRole InstanceChannelStart(const std::string& settings_path,
                                  const std::string& folder = std::string());
// A start whose running reader holds the channel but does not answer ends the process with this
// exit code (and a line on standard error), leaving the settings file alone: two readers must
// never share it.
constexpr int kInstanceUnansweredExit = 5;
// Stops listening and removes the socket when it is still this process's (the lock is waited for
// a moment only: a socket left behind is taken over as a stale one).
void InstanceChannelStop();
InstanceRole InstanceChannelRole();

// ---- The windows of the other process (kSecond) ----------------------------------------------

// Safe on any thread: a handle with the remote tag, while another process's windows are reachable.
bool InstanceIsRemote(HWND hwnd);
HWND InstanceRemoteFind(LPCWSTR class_name, LPCWSTR title);
HWND InstanceRemoteForeground();
HWND InstanceRemoteParent(HWND hwnd);
// Only WM_COMMAND with lParam 0 crosses (other messages could carry pointers). The other
// process answers as soon as the message has arrived and handles it afterwards, so that a
// dialog the command opens does not hold this process up; the result is 0.
LRESULT InstanceRemoteSend(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// Makes the window the other process's foreground window and brings its desktop window to the
// front with the keyboard focus.
BOOL InstanceRemoteActivate(HWND hwnd);
// As InstanceRemoteSend; TRUE when the message arrived.
BOOL InstanceRemotePost(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// ---- Pieces, pure ------------------------------------------------------------------------------

// The settings file's path with links and dot segments resolved (the file itself need not exist).
std::string InstanceCanonicalPath(const std::string& path);
// The socket's file name for a canonical path: "orvantis-" and 16 hexadecimal digits.
std::string InstanceSocketName(const std::string& canonical_path);
// A peer is heard only when it runs as the same user.
bool InstancePeerAllowed(uid_t peer, uid_t self);

enum class InstanceVerb { kFind, kForeground, kParent, kSend, kActivate };

struct InstanceRequest {
  InstanceVerb verb = InstanceVerb::kFind;
  bool class_given = false;  // find: NULL matches any
  std::u16string class_name;
  bool title_given = false;
  std::u16string title;
  uint64_t window = 0;  // parent, send, activate: the other process's handle number
  uint32_t message = 0;
  uint64_t wparam = 0;
  int64_t lparam = 0;
};

// One line, ending in a line feed.
std::string InstanceFormatRequest(const InstanceRequest& request);
// false for a line that is not a request (it is dropped).
bool InstanceParseRequest(std::string_view line, InstanceRequest* request);

enum class InstanceReplyKind { kWindow, kNone, kResult, kRefused };
struct InstanceReply {
  InstanceReplyKind kind = InstanceReplyKind::kNone;
  uint64_t value = 0;  // kWindow: the handle number; kResult: the result
};
std::string InstanceFormatReply(const InstanceReply& reply);
bool InstanceParseReply(std::string_view line, InstanceReply* reply);
