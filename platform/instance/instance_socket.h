// Device-internal: what the channel's files share: the socket calls with their checks of the
// peer, and the runtime folder.
#pragma once

#include <string>

// $XDG_RUNTIME_DIR, or /tmp/orvantis-UID made private (0700) to the user; empty with a reason
// when neither can be had.
std::string InstanceRuntimeFolder(std::string* why);

// A connected socket to path whose peer is the same user, or -1 (errno as connect left it;
// EACCES for a peer of another user).
int InstanceConnect(const std::string& path);
// true when the peer of a connected socket is the same user.
bool InstancePeerIsSameUser(int fd);
// Sends a line and reads the reply line within timeout_ms; false on silence, an early end or a
// line too long.
bool InstanceExchange(int fd, const std::string& request, int timeout_ms, std::string* reply);
// Reads one line (a request) within timeout_ms.
bool InstanceReadLine(int fd, int timeout_ms, std::string* line);
bool InstanceWriteAll(int fd, const std::string& text);
