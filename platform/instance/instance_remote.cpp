// The connecting side of the channel: the other process's windows as handles of this one. A
// remote handle is the other process's handle number with kRemoteTag set (this process's own
// handles never reach it); every call is one connection, one request and one reply.
#include <unistd.h>

#include "platform/device.h"
#include "platform/instance/instance.h"
#include "platform/instance/instance_socket.h"
#include "platform/instance/instance_state.h"
#include "platform/winbase.h"
#include "platform/winuser.h"

namespace {

constexpr uintptr_t kRemoteTag = 0x40000000;
constexpr int kReplyTimeoutMs = 5000;

bool Ask(const InstanceRequest& request, InstanceReply* reply) {
  int fd = InstanceConnect(Channel().socket_path);
  if (fd < 0) return false;
  std::string line;
  bool ok = InstanceExchange(fd, InstanceFormatRequest(request), kReplyTimeoutMs, &line) &&
            InstanceParseReply(line, reply);
  close(fd);
  return ok;
}

HWND RemoteHandle(const InstanceReply& reply) {
  if (reply.kind != InstanceReplyKind::kWindow || reply.value == 0 || reply.value >= kRemoteTag) {
    return nullptr;
  }
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(reply.value) | kRemoteTag);
}

uint64_t RemoteNumber(HWND hwnd) {
  return reinterpret_cast<uintptr_t>(hwnd) & ~kRemoteTag;
}

// A request about one of the other process's windows.
bool AskAbout(InstanceVerb verb, HWND hwnd, InstanceReply* reply) {
  if (!InstanceIsRemote(hwnd)) return false;
  InstanceRequest request;
  request.verb = verb;
  request.window = RemoteNumber(hwnd);
  return Ask(request, reply);
}

// Only WM_COMMAND with lParam 0; false (ERROR_ACCESS_DENIED) when it did not arrive.
bool Deliver(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (!InstanceIsRemote(hwnd) || message != WM_COMMAND || lparam != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  InstanceRequest request;
  request.verb = InstanceVerb::kSend;
  request.window = RemoteNumber(hwnd);
  request.message = message;
  request.wparam = wparam;
  InstanceReply reply;
  if (!Ask(request, &reply) || reply.kind != InstanceReplyKind::kResult) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *result = static_cast<LRESULT>(reply.value);
  return true;
}

// The other process's windows stand in for this one's only while this one starts: once it has
// a main window of its own it runs by itself, and its own windows are all it sees.
bool Starting() {
  return Channel().role == InstanceRole::kSecond && DeviceMainWindow() == nullptr;
}

}  // namespace

bool InstanceIsRemote(HWND hwnd) {
  uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
  // The tag first: the role is looked at only for such handles, never for a local one that
  // another thread posts to.
  return (value & kRemoteTag) != 0 && value < (kRemoteTag << 1) &&
         Channel().role == InstanceRole::kSecond;
}

HWND InstanceRemoteFind(LPCWSTR class_name, LPCWSTR title) {
  if (!Starting()) return nullptr;
  if (IS_INTRESOURCE(class_name) && class_name) return nullptr;
  InstanceRequest request;
  request.verb = InstanceVerb::kFind;
  request.class_given = class_name != nullptr;
  if (class_name) request.class_name = class_name;
  request.title_given = title != nullptr;
  if (title) request.title = title;
  InstanceReply reply;
  if (!Ask(request, &reply)) {
    // The other process may have gone since this one started: then this one takes the channel
    // over. One that is still there must answer, or this one ends rather than run beside it.
    InstanceChannel c = Channel();
    if (InstanceChannelStart(c.settings_path, c.folder) != InstanceRole::kSecond) return nullptr;
    if (!Ask(request, &reply)) InstanceChannelEndUnanswered();
  }
  return RemoteHandle(reply);
}

HWND InstanceRemoteForeground() {
  if (!Starting()) return nullptr;
  InstanceRequest request;
  request.verb = InstanceVerb::kForeground;
  InstanceReply reply;
  return Ask(request, &reply) ? RemoteHandle(reply) : nullptr;
}

HWND InstanceRemoteParent(HWND hwnd) {
  InstanceReply reply;
  return AskAbout(InstanceVerb::kParent, hwnd, &reply) ? RemoteHandle(reply) : nullptr;
}

LRESULT InstanceRemoteSend(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  Deliver(hwnd, message, wparam, lparam, &result);
  return result;
}

BOOL InstanceRemotePost(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  return Deliver(hwnd, message, wparam, lparam, &result) ? TRUE : FALSE;
}

BOOL InstanceRemoteActivate(HWND hwnd) {
  InstanceReply reply;
  return AskAbout(InstanceVerb::kActivate, hwnd, &reply) &&
                 reply.kind == InstanceReplyKind::kResult && reply.value != 0
             ? TRUE
             : FALSE;
}
