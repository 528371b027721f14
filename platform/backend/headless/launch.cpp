// The headless backend has no browser to open addresses in.
#include "platform/backend/headless/headless_state.h"

BackendSupport HeadlessOpenUrl(const std::string&) {
  return BackendSupport::kUnsupported;
}
