// Reading script lines into actions. Pure: no device state, no files.
#include <cctype>
#include <charconv>

#include "platform/base/utf.h"
#include "platform/script/script.h"
#include "platform/script/script_lines.h"

namespace {

// Reads script text into actions by way of a table of verbs. A line is split into words, the first
// word picks a row of the table, the row's word count is checked, and the row's parser fills the
// action's fields from the words or from the raw text. Whole texts are cut into lines first and
// stop at the first bad one, whose number is put before the message. Failure is a false return
// with the message set, and the action may then be half filled.
constexpr int kMaxCoordinate = 32767;
constexpr int kMaxScreen = 8192;
// The task bar's 26 rows and one row of screen below them.
constexpr int kMinScreenHeight = 27;
constexpr int kMaxWheel = 100;

// Only spaces and tabs separate words, and runs of them count as one, so a blank line gives an
// empty list and no word is ever empty. The words are views into the line and must not outlive its
// bytes.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// A piece of the line in a message, quoted and safe to show.
std::string Quoted(std::string_view piece) {
  return "\"" + Utf8Printable(piece) + "\"";
}

// Used for key names and modifiers; verbs and answers are compared exactly. The casts matter
// because tolower is undefined for negative char values, which bytes above 127 can be.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The whole word must be a decimal number within lo to hi. "12x", "+5", an empty word and a value
// too big for int are all refused, and *out is then left as it was.
bool Number(std::string_view word, int lo, int hi, int* out) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < lo || value > hi) {
    return false;
  }
  *out = value;
  return true;
}

struct KeyName {
  const char* name;
  UINT vk;
};
constexpr KeyName kKeys[] = {
    {"Return", VK_RETURN},
    {"Prior", VK_PRIOR},
    {"Next", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"Left", VK_LEFT},
    {"Up", VK_UP},
    {"Right", VK_RIGHT},
    {"Down", VK_DOWN},
    {"Tab", VK_TAB},
    {"Escape", VK_ESCAPE},
    {"Back", VK_BACK},
    {"Delete", VK_DELETE},
    {"Space", VK_SPACE},
    {"Backspace", VK_BACK},
    // The main keyboard's = + and - _ keys, the keypad's, the Menu key, the browser keys (the
    // mouse's back and forward buttons).
    {"plus", VK_OEM_PLUS},
    {"minus", VK_OEM_MINUS},
    {"Add", VK_ADD},
    {"Subtract", VK_SUBTRACT},
    {"Menu", VK_APPS},
    {"BrowserBack", VK_BROWSER_BACK},
    {"BrowserForward", VK_BROWSER_FORWARD},
};

// The table is tried first, then a single letter or digit, then F1 to F12. A lone "f" is therefore
// the letter key, while "f5" gives VK_F1 + 4. Letters and digits have their upper-case ASCII code
// as virtual key, so "a" and "A" are the same key and neither implies shift.
bool KeyCode(std::string_view name, UINT* vk) {
  for (const KeyName& k : kKeys) {
    if (SameNoCase(name, k.name)) {
      *vk = k.vk;
      return true;
    }
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  int f = 0;
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && Number(name.substr(1), 1, 12, &f)) {
    *vk = VK_F1 + f - 1;
    return true;
  }
  return false;
}

// Strips modifiers in any order until none is left: "Shift+ctrl+a" sets shift and ctrl and leaves
// "a". Each size test asks for at least one character after the plus, so a bare "ctrl+" is not
// stripped and fails as an unknown key.
bool ParseKey(std::string_view spec, ScriptAction* a, std::string* error) {
  for (;;) {
    if (spec.size() > 5 && SameNoCase(spec.substr(0, 5), "ctrl+")) {
      a->ctrl = true;
      spec.remove_prefix(5);
    } else if (spec.size() > 4 && SameNoCase(spec.substr(0, 4), "alt+")) {
      a->alt = true;
      spec.remove_prefix(4);
    } else if (spec.size() > 6 && SameNoCase(spec.substr(0, 6), "shift+")) {
      a->shift = true;
      spec.remove_prefix(6);
    } else {
      break;
    }
  }
  if (!KeyCode(spec, &a->vk)) {
    *error = "unknown key " + Quoted(spec);
    return false;
  }
  return true;
}

// The text after the action's name and one separating space, kept as it stands.
std::string_view Rest(std::string_view line, std::string_view name) {
  // This finds the first occurrence, so the name must be in the line and must not appear before
  // the word that is meant. That holds for a verb, which has only blanks before it, and for "set",
  // which "clipboard" does not contain.
  size_t at = line.find(name);
  std::string_view rest = line.substr(at + name.size());
  // Only one blank goes, so "type" followed by three spaces types two of them.
  if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
  return rest;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A line as a verb's parser reads it: the whole line and its words, the verb first, and how the
// verb is used (for the error of a line that does not fit it).
struct VerbLine {
  std::string_view text;
  // A reference to the vector in ScriptParseLine, so a VerbLine is good only during the parser's
  // call.
  const std::vector<std::string_view>& words;
  const char* usage;
};

// Returns false so that a parser can set the message and fail in one return statement.
bool Usage(const char* usage, std::string* error) {
  *error = std::string("usage: ") + usage;
  return false;
}

// Negative values are refused, so a script cannot write the -1, -1 that ParseWheel uses for the
// centre.
bool Coordinate(std::string_view word, int* out, std::string* error) {
  if (Number(word, 0, kMaxCoordinate, out)) return true;
  *error = "not a screen coordinate: " + Quoted(word);
  return false;
}

// Indexing the words without a size check is sound here and in the other verbs with a fixed count,
// because ScriptParseLine compares the count with the table first.
bool ParseKeyVerb(const VerbLine& line, ScriptAction* a, std::string* error) {
  return ParseKey(line.words[1], a, error);
}

// wheel [ctrl+]N [X Y]: N notches (away from the user when positive) at the point, or at the
// screen's centre (-1, -1).
bool ParseWheel(const VerbLine& line, ScriptAction* a, std::string* error) {
  const std::vector<std::string_view>& w = line.words;
  // The table does not limit the words of this verb, so the count is checked here; X without Y is
  // refused.
  if (w.size() != 2 && w.size() != 4) return Usage(line.usage, error);
  std::string_view notches = w[1];
  if (notches.size() > 5 && SameNoCase(notches.substr(0, 5), "ctrl+")) {
    a->ctrl = true;
    notches.remove_prefix(5);
  }
  if (!Number(notches, -kMaxWheel, kMaxWheel, &a->id) || a->id == 0) {
    *error = "not a count of wheel notches (1 to " + std::to_string(kMaxWheel) +
             ", or below 0): " + Quoted(w[1]);
    return false;
  }
  // Set before the point is read, so it stays when none is given. "wheel ctrl+-2 10 20" ends with
  // ctrl, id -2 and the point 10, 20.
  a->x1 = a->y1 = -1;
  return w.size() == 2 || (Coordinate(w[2], &a->x1, error) && Coordinate(w[3], &a->y1, error));
}

bool ParseTap(const VerbLine& line, ScriptAction* a, std::string* error) {
  return Coordinate(line.words[1], &a->x1, error) && Coordinate(line.words[2], &a->y1, error);
}

bool ParseDrag(const VerbLine& line, ScriptAction* a, std::string* error) {
  return Coordinate(line.words[1], &a->x1, error) && Coordinate(line.words[2], &a->y1, error) &&
         Coordinate(line.words[3], &a->x2, error) && Coordinate(line.words[4], &a->y2, error);
}

bool ParseType(const VerbLine& line, ScriptAction* a, std::string* error) {
  std::string_view text = Rest(line.text, "type");
  if (text.empty()) return Usage(line.usage, error);
  if (!Utf16FromUtf8(text, &a->text)) {
    *error = "the text is not UTF-8: " + Quoted(text);
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    *error = "the text holds a NUL byte: " + Quoted(text);
    return false;
  }
  return true;
}

bool ParseCommand(const VerbLine& line, ScriptAction* a, std::string* error) {
  if (Number(line.words[1], 0, 65535, &a->id)) return true;
  *error = "not a command id (0 to 65535): " + Quoted(line.words[1]);
  return false;
}

bool ParseAnswer(const VerbLine& line, ScriptAction* a, std::string* error) {
  static const std::pair<const char*, int> kAnswers[] = {
      {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDYES", IDYES}, {"IDNO", IDNO}};
  for (const auto& [text, id] : kAnswers) {
    if (line.words[1] == text) {
      a->id = id;
      return true;
    }
  }
  *error = "unknown answer " + Quoted(line.words[1]) + " (IDOK, IDCANCEL, IDYES or IDNO)";
  return false;
}

bool ParseShot(const VerbLine& line, ScriptAction* a, std::string* error) {
  // The file name is the rest of the line, so it may hold blanks inside; those around it are
  // dropped.
  std::string_view path = Trim(Rest(line.text, "shot"));
  if (path.empty()) return Usage(line.usage, error);
  if (path.find('\0') != std::string_view::npos) {
    // The file's name would end there: another file than the one named.
    *error = "the file name holds a NUL byte: " + Quoted(path);
    return false;
  }
  // Copied, since the line's bytes may be gone by the time the action runs.
  a->path = std::string(path);
  return true;
}

bool ParseResize(const VerbLine& line, ScriptAction* a, std::string* error) {
  const std::vector<std::string_view>& w = line.words;
  // A height of 26 fails and 27 passes; the width may be as small as 1.
  if (Number(w[1], 1, kMaxScreen, &a->width) &&
      Number(w[2], kMinScreenHeight, kMaxScreen, &a->height)) {
    return true;
  }
  *error = "not a screen size: " + Quoted(std::string(w[1]) + " " + std::string(w[2]));
  return false;
}

bool ParseClipboard(const VerbLine& line, ScriptAction* a, std::string* error) {
  const std::vector<std::string_view>& w = line.words;
  if (w.size() >= 2 && w[1] == "set") {
    a->kind = ScriptActionKind::kClipboardSet;
    // Unlike `type`, an empty text is not refused here but handed on to be unescaped.
    return ScriptUnescapeText(Rest(line.text, "set"), &a->text, error);
  }
  if (w.size() == 2 && w[1] == "print") {
    a->kind = ScriptActionKind::kClipboardPrint;
    return true;
  }
  return Usage(line.usage, error);
}

constexpr int kAnyWords = -1;  // the verb's parser takes the rest of the line as it stands

struct Verb {
  std::string_view name;
  int words;  // after the verb, or kAnyWords
  const char* usage;
  ScriptActionKind kind;  // the parser may choose another (clipboard)
  bool (*parse)(const VerbLine& line, ScriptAction* a, std::string* error);  // NULL: no more
};

// Names must match exactly, case included. The clipboard row starts as kNothing, so its parser has
// to set the kind: ParseLines leaves out actions that are still kNothing.
constexpr Verb kVerbs[] = {
    {"key", 1, "key [ctrl+][alt+][shift+]NAME", ScriptActionKind::kKey, ParseKeyVerb},
    {"tap", 2, "tap X Y", ScriptActionKind::kTap, ParseTap},
    {"wheel", kAnyWords, "wheel [ctrl+]N [X Y]", ScriptActionKind::kWheel, ParseWheel},
    {"drag", 4, "drag X1 Y1 X2 Y2", ScriptActionKind::kDrag, ParseDrag},
    {"type", kAnyWords, "type TEXT", ScriptActionKind::kType, ParseType},
    {"command", 1, "command ID", ScriptActionKind::kCommand, ParseCommand},
    {"answer", 1, "answer IDOK|IDCANCEL|IDYES|IDNO", ScriptActionKind::kAnswer, ParseAnswer},
    {"shot", kAnyWords, "shot FILE", ScriptActionKind::kShot, ParseShot},
    {"resize", 2, "resize W H", ScriptActionKind::kResize, ParseResize},
    {"dialog", 0, "dialog", ScriptActionKind::kDialog, nullptr},
    {"hibernate", 0, "hibernate", ScriptActionKind::kHibernate, nullptr},
    {"quit", 0, "quit", ScriptActionKind::kQuit, nullptr},
    {"clipboard", kAnyWords, "clipboard set TEXT | clipboard print", ScriptActionKind::kNothing,
     ParseClipboard},
};

}  // namespace

bool ScriptParseLine(std::string_view line, ScriptAction* a, std::string* error) {
  *a = ScriptAction();
  // Without this, the last word of a line ending in CR LF would keep the CR, and "quit" would be
  // an unknown action.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> words = Words(line);
  // A # starts a comment only as the first character of the first word. In "tap 3 4 # x" it counts
  // as a word and the line fails, and after `type` it is typed.
  if (words.empty() || words[0][0] == '#') return true;
  for (const Verb& verb : kVerbs) {
    if (words[0] != verb.name) continue;
    if (verb.words != kAnyWords && words.size() != static_cast<size_t>(verb.words) + 1)
      return Usage(verb.usage, error);
    a->kind = verb.kind;
    return verb.parse == nullptr || verb.parse(VerbLine{line, words, verb.usage}, a, error);
  }
  *error = "unknown action " + Quoted(words[0]);
  return false;
}

namespace {

// Takes every line of `lines`, keeping the actions when `actions` is not null.
bool ParseLines(ScriptLines* lines, std::vector<ScriptAction>* actions, std::string* error) {
  std::string_view line;
  ScriptAction a;
  for (ScriptLineKind kind; (kind = ScriptLinesNext(lines, &line)) != ScriptLineKind::kNone;) {
    std::string why;
    if (kind == ScriptLineKind::kTooLong) {
      why = ScriptLineTooLong();
    } else if (ScriptParseLine(line, &a, &why)) {
      // Blank lines are not kept but still count in lines->number, so an error names the line as
      // an editor shows it.
      if (actions && a.kind != ScriptActionKind::kNothing) actions->push_back(a);
      a = ScriptAction();
      continue;
    }
    *error = "line " + std::to_string(lines->number) + ": " + why;
    // Drops the good actions before the bad line too, so the caller never gets part of a script.
    if (actions) actions->clear();
    return false;
  }
  return true;
}

}  // namespace

bool ScriptParseText(std::string_view text, std::vector<ScriptAction>* actions,
                     std::string* error) {
  // ParseLines only appends, so actions from an earlier call would otherwise stay in front.
  actions->clear();
  ScriptLines lines;
  ScriptLinesAdd(&lines, text);
  // Needed before the lines are taken: otherwise a last line without a line feed would count as
  // not yet whole and be left out with no error.
  ScriptLinesEnd(&lines);
  return ParseLines(&lines, actions, error);
}

bool ScriptCheckLines(ScriptLines* lines, std::string* error) {
  return ParseLines(lines, nullptr, error);
}

std::string ScriptLineTooLong() {
  return "the line is longer than " + std::to_string(kScriptMaxLine) + " bytes";
}
