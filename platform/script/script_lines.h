// Device-internal: cutting script text into lines as it arrives (a file read whole, or standard
// input a piece at a time). Time and memory stay linear in the text: the search for a line feed
// never goes over bytes twice, lines taken are dropped, and a line longer than kScriptMaxLine is
// dropped as it comes, never kept. A UTF-8 byte-order mark before the first line is skipped.
// Pure: no files, no device state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kScriptMaxLine = 64 * 1024;  // bytes of one line, without its line feed

enum class ScriptLineKind {
  kLine,     // a whole line
  kTooLong,  // a line of more than kScriptMaxLine bytes: refused, its bytes dropped
  kNone,     // no whole line yet (or nothing left after the end)
};

struct ScriptLines {
  std::string bytes;         // what came and was not taken, from `start`
  size_t start = 0;          // the first byte of the next line
  size_t scanned = 0;        // bytes before this hold no line feed of the next line
  int number = 0;            // of the last line taken
  bool skipping = false;     // dropping the rest of a line that was too long
  bool at_beginning = true;  // before the first line: a byte-order mark may come
  bool ended = false;        // no more bytes will come
};

void ScriptLinesAdd(ScriptLines* lines, std::string_view more);
// No more bytes will come: a last line without its line feed is whole.
void ScriptLinesEnd(ScriptLines* lines);
// The next line, without its line feed, valid until the next ScriptLinesAdd. Each kLine and
// kTooLong counts one line in `number`.
ScriptLineKind ScriptLinesNext(ScriptLines* lines, std::string_view* line);
