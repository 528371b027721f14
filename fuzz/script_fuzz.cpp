// libFuzzer target for script text, which comes from a file or a pipe: the whole-text check and
// the line-by-line reading of standard input must agree on every line whatever the pieces it
// arrives in, every message must be safe to print, and every action must become events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/script.h"
#include "platform/script/script_lines.h"

namespace {

// No control byte of a message reaches a terminal.
void CheckPrintable(const std::string& message) {
  for (unsigned char c : message) {
    if (c < 0x20 || c == 0x7F) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of the pieces standard input brings.
  const size_t piece = 1 + data[0] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<ScriptAction> whole;
  std::string whole_error;
  const bool whole_ok = ScriptParseText(text, &whole, &whole_error);
  if (!whole_ok) CheckPrintable(whole_error);

  ScriptLines lines;
  std::vector<ScriptAction> taken;
  std::string first_error;
  auto take = [&] {
    std::string_view line;
    for (ScriptLineKind kind; (kind = ScriptLinesNext(&lines, &line)) != ScriptLineKind::kNone;) {
      ScriptAction a;
      std::string error;
      if (kind == ScriptLineKind::kTooLong) {
        error = ScriptLineTooLong();
      } else if (!ScriptParseLine(line, &a, &error)) {
        CheckPrintable(error);
      } else {
        if (a.kind != ScriptActionKind::kNothing) taken.push_back(a);
        continue;
      }
      if (first_error.empty()) first_error = "line " + std::to_string(lines.number) + ": " + error;
    }
  };
  for (size_t at = 0; at < text.size(); at += piece) {
    ScriptLinesAdd(&lines, text.substr(at, piece));
    take();
    if (lines.bytes.size() > kScriptMaxLine + 2 * piece + 3) __builtin_trap();
  }
  ScriptLinesEnd(&lines);
  take();

  if (whole_ok != first_error.empty()) __builtin_trap();
  if (!whole_ok && whole_error != first_error) __builtin_trap();
  if (whole_ok && whole.size() != taken.size()) __builtin_trap();
  std::vector<BackendEvent> events;
  for (const ScriptAction& a : whole) ScriptActionEvents(a, &events);
  return 0;
}
