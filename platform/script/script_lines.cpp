// Script text into lines: see script_lines.h.
#include "platform/script/script_lines.h"

#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Drops the bytes already taken once they are at least half the buffer, so that every byte is
// moved a bounded number of times.
void Compact(ScriptLines* s) {
  if (s->start == 0 || s->start < s->bytes.size() / 2) return;
  s->bytes.erase(0, s->start);
  s->scanned -= s->start;
  s->start = 0;
}

}  // namespace

void ScriptLinesAdd(ScriptLines* s, std::string_view more) {
  if (s->skipping) {
    const size_t end = more.find('\n');
    if (end == std::string_view::npos) return;
    s->skipping = false;
    more.remove_prefix(end + 1);
  }
  Compact(s);
  s->bytes.append(more);
}

void ScriptLinesEnd(ScriptLines* s) {
  s->ended = true;
}

ScriptLineKind ScriptLinesNext(ScriptLines* s, std::string_view* line) {
  std::string_view rest = std::string_view(s->bytes).substr(s->start);
  if (s->at_beginning) {
    // Wait for enough bytes to tell a byte-order mark from a line that starts like one.
    if (rest.size() < kByteOrderMark.size() && !s->ended &&
        kByteOrderMark.substr(0, rest.size()) == rest) {
      return ScriptLineKind::kNone;
    }
    s->at_beginning = false;
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      s->start += kByteOrderMark.size();
      s->scanned = s->start;
      rest.remove_prefix(kByteOrderMark.size());
    }
  }
  if (s->skipping) return ScriptLineKind::kNone;
  const size_t from = s->scanned > s->start ? s->scanned - s->start : 0;
  const void* feed =
      from < rest.size() ? std::memchr(rest.data() + from, '\n', rest.size() - from) : nullptr;
  size_t length;
  if (feed != nullptr) {
    length = static_cast<size_t>(static_cast<const char*>(feed) - rest.data());
    s->start += length + 1;
  } else if (rest.size() > kScriptMaxLine) {
    // Too long already: drop what there is and the rest of the line as it comes.
    ++s->number;
    s->bytes.clear();
    s->start = s->scanned = 0;
    s->skipping = !s->ended;
    return ScriptLineKind::kTooLong;
  } else if (s->ended && !rest.empty()) {
    length = rest.size();
    s->start += length;
  } else {
    s->scanned = s->bytes.size();
    return ScriptLineKind::kNone;
  }
  s->scanned = s->start;
  ++s->number;
  if (length > kScriptMaxLine) return ScriptLineKind::kTooLong;
  *line = rest.substr(0, length);
  return ScriptLineKind::kLine;
}
