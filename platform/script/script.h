// Device-internal: the headless device's input scripts. One action a line:
//   key [ctrl+][alt+][shift+]NAME  tap X Y   drag X1 Y1 X2 Y2   type TEXT   command ID
//   answer IDOK|IDCANCEL|IDYES|IDNO   shot FILE   resize W H   hibernate   quit   # comment
//   clipboard set TEXT   clipboard print   dialog   wheel [ctrl+]N [X Y]
// Parsing is a pure function of the text, so a whole file can be checked before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/script/script_lines.h"
#include "platform/winuser.h"

enum class ScriptActionKind {
  kNothing,  // a blank line or a comment
  kKey,
  kTap,
  kDrag,
  kType,
  kCommand,
  kAnswer,
  kShot,
  kResize,
  kHibernate,
  kQuit,
  kClipboardSet,
  kClipboardPrint,
  kDialog,  // describes the foreground dialog on standard error
  kWheel,   // id notches at x1, y1 (-1, -1: the screen's centre), with ctrl
};

struct ScriptAction {
  ScriptActionKind kind = ScriptActionKind::kNothing;
  UINT vk = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::u16string text;        // type, clipboard set
  int id = 0;                 // command, answer, wheel notches
  std::string path;           // shot
  int width = 0, height = 0;  // resize
};

// One line (without its line feed; a trailing carriage return is ignored). false with a message
// that says what is wrong.
bool ScriptParseLine(std::string_view line, ScriptAction* action, std::string* error);
// Every line of a text (a leading byte-order mark skipped); false with "line N: ..." for the
// first bad or too long line, and then *actions holds nothing. Blank lines and comments are
// left out. Pieces of a line quoted in a message are escaped (Utf8Printable).
bool ScriptParseText(std::string_view text, std::vector<ScriptAction>* actions, std::string* error);
// The same check of every line of `lines` (ended, from their start; taken to their end) that keeps
// no action, so that checking a script costs no more than its text whatever its length. Its
// bytes are left as they were unless a line is too long.
bool ScriptCheckLines(ScriptLines* lines, std::string* error);
// The message for a line longer than kScriptMaxLine.
std::string ScriptLineTooLong();
// The events an action becomes: a key with its modifiers pressed around it, a tap as down and
// up, a drag as down, moves along the line, up; the others one event each.
void ScriptActionEvents(const ScriptAction& action, std::vector<BackendEvent>* events);

// `clipboard set` text: UTF-8 with the escapes \n, \r, \\ and \xHH (one unit, 00 to FF). false
// with a message for a bad escape or bytes that are not UTF-8.
bool ScriptUnescapeText(std::string_view text, std::u16string* out, std::string* error);
// `clipboard print` text: UTF-8 with \\ for a backslash, \r and \n, and \xHH for the other
// units U+0000 to U+001F and U+007F to U+009F.
std::string ScriptEscapeText(std::u16string_view text);
