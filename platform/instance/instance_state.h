// Device-internal: the channel's state that its listening and connecting sides share.
#pragma once

#include <string>

#include "platform/instance/instance.h"

struct InstanceChannel {
  InstanceRole role = InstanceRole::kAlone;
  std::string socket_path;
  std::string lock_path;
  std::string settings_path;
  std::string folder;  // as given to InstanceChannelStart
};

InstanceChannel& Channel();
// The running reader does not answer (see kInstanceUnansweredExit): ends the process.
[[noreturn]] void InstanceChannelEndUnanswered();
