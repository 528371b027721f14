// The headless backend has no browser: every address the program opens is written on standard
// error ("open: ADDRESS"), so that scripts and tests see it.
#include <cstdio>

#include "platform/backend/headless/headless_state.h"

BackendSupport HeadlessOpenUrl(const std::string& url) {
  std::fprintf(stderr, "open: %s\n", url.c_str());
  std::fflush(stderr);
  return BackendSupport::kDone;
}
