// The record of fault switches. See fault_switches.h.
#include "platform/base/fault_switches.h"

#include <cstddef>

namespace {

struct FaultSwitches {
  unsigned countdown[static_cast<size_t>(FaultSwitch::kCount)] = {};
};

FaultSwitches g_faults;

unsigned& Countdown(FaultSwitch which) {
  return g_faults.countdown[static_cast<size_t>(which)];
}

}  // namespace

void FaultArm(FaultSwitch which, unsigned n) {
  Countdown(which) = n;
}

bool FaultTake(FaultSwitch which) {
  unsigned& left = Countdown(which);
  return left != 0 && --left == 0;
}

unsigned FaultPending(FaultSwitch which) {
  return Countdown(which);
}

void FaultClearAll() {
  g_faults = FaultSwitches{};
}
