// The headless screen: nothing shows it; the device composes it for shots on demand.
#include "platform/backend/headless/headless_state.h"

void HeadlessPresent(const Surface&, const RECT&) {}
