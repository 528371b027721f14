// Device-internal: what the channel's files share: the socket calls with their checks of the
// peer, and the runtime folder.
#pragma once

#include <cstddef>
#include <string>

// The longest line either side sends; a longer one is not a request or a reply.
constexpr size_t kInstanceMaxLine = 4096;

// $XDG_RUNTIME_DIR when it is a private folder of the user, else /tmp/orvantis-UID made private
// (0700) to the user; empty with a reason when neither can be had. *note says why
// $XDG_RUNTIME_DIR was passed over (empty when it was used or unset).
std::string InstanceRuntimeFolder(std::string* why, std::string* note);

// Takes the lock file at path (flock), waiting at most wait_ms. -1 with errno ETIMEDOUT when
// another process still holds it then, EINTR when a stop signal came first (DeviceStopSignal;
// only while stoppable), or what open() left.
int InstanceLock(const std::string& path, int wait_ms, bool stoppable = true);

// A connected socket to path whose peer is the same user, or -1 (errno as connect left it;
// EACCES for a peer of another user; EAGAIN for a listener whose queue stays full a moment).
int InstanceConnect(const std::string& path);
// true when the peer of a connected socket is the same user.
bool InstancePeerIsSameUser(int fd);
// Sends a line and reads the reply line within timeout_ms; false on silence, an early end or a
// line too long.
bool InstanceExchange(int fd, const std::string& request, int timeout_ms, std::string* reply);
// Reads one line (a request) within timeout_ms. A stop signal (DeviceStopSignal) ends the wait
// early with false.
bool InstanceReadLine(int fd, int timeout_ms, std::string* line);
// How a peer met a request: a line in our protocol, something else (another line, or the end of
// the connection) at once, or nothing within the time.
enum class InstancePeerAnswer { kAnswered, kForeign, kSilent };
InstancePeerAnswer InstanceAsk(int fd, const std::string& request, int timeout_ms,
                               std::string* reply);
bool InstanceWriteAll(int fd, const std::string& text);
