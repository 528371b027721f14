// libFuzzer target for the lines that pass between readers of one settings file: whatever a peer
// sends, parsing must not fail unsafely, and a line that parses must come out of formatting and
// parsing again as the same request or reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/instance/instance.h"

namespace {

bool Same(const InstanceRequest& a, const InstanceRequest& b) {
  return a.verb == b.verb && a.class_given == b.class_given && a.class_name == b.class_name &&
         a.title_given == b.title_given && a.title == b.title && a.window == b.window &&
         a.message == b.message && a.wparam == b.wparam && a.lparam == b.lparam;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  InstanceRequest request;
  if (InstanceParseRequest(line, &request)) {
    InstanceRequest again;
    if (!InstanceParseRequest(InstanceFormatRequest(request), &again) || !Same(request, again)) {
      __builtin_trap();
    }
  }
  InstanceReply reply;
  if (InstanceParseReply(line, &reply)) {
    InstanceReply again;
    if (!InstanceParseReply(InstanceFormatReply(reply), &again) || again.kind != reply.kind ||
        again.value != reply.value) {
      __builtin_trap();
    }
  }
  return 0;
}
