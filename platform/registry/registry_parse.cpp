// The parser of the registry file's text. See registry_text.h for the format.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/utf.h"
#include "platform/registry/registry_encoding.h"
#include "platform/registry/registry_text.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// One line after another, with the line number of each.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text(text) {}
  bool Next(std::string_view* line) {
    if (pos >= text.size()) return false;
    last_start = pos;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    *line = text.substr(pos, end - pos);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    cut = end == text.size();
    pos = end + 1;
    ++number;
    return true;
  }
  // Gives the line just read again at the next Next.
  void Back() {
    pos = last_start;
    --number;
  }
  int Number() const { return number; }
  // Whether the line just read is the last and has no line end: the file may have been cut
  // short in its middle.
  bool Cut() const { return cut; }

 private:
  std::string_view text;
  size_t pos = 0;
  size_t last_start = 0;
  int number = 0;
  bool cut = false;
};

// Whether the last byte of a hex list line has both its digits.
bool LastByteWhole(std::string_view line) {
  line = TrimRight(line);
  if (!line.empty() && line.back() == '\\') return true;  // went on: not the end
  size_t start = line.find_last_of(",:");
  std::string_view last = TrimLeft(line.substr(start == std::string_view::npos ? 0 : start + 1));
  return last.empty() || last.size() >= 2;
}

// A quoted text starting at s[0] == '"'; *rest is what follows the closing quote.
bool ParseQuoted(std::string_view s, std::u16string* out, std::string_view* rest) {
  std::string raw;
  size_t i = 1;
  for (;;) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c == '"') break;
    if (c == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
      raw.push_back(s[i + 1]);
      i += 2;
      continue;
    }
    raw.push_back(c);
    ++i;
  }
  *rest = s.substr(i + 1);
  return Utf16FromUtf8(raw, out);
}

// Comma-separated bytes; a trailing backslash means the list goes on on the next line.
bool ParseHexList(std::string_view s, std::vector<uint8_t>* bytes, bool* continues) {
  s = TrimRight(s);
  *continues = false;
  if (!s.empty() && s.back() == '\\') {
    *continues = true;
    s.remove_suffix(1);
  }
  s = TrimLeft(TrimRight(s));
  if (s.empty()) return true;
  for (;;) {
    s = TrimLeft(s);
    size_t i = 0;
    int value = 0, digits = 0;
    while (i < s.size() && HexDigit(s[i]) >= 0 && digits < 2) {
      value = value * 16 + HexDigit(s[i]);
      ++digits;
      ++i;
    }
    if (digits == 0) return false;
    bytes->push_back(static_cast<uint8_t>(value));
    std::string_view after = TrimLeft(s.substr(i));
    if (after.empty()) return true;
    if (after.front() != ',') return false;
    after.remove_prefix(1);
    if (TrimLeft(after).empty()) return *continues;  // "xx," ends a line only before a "\"
    s = after;
  }
}

void AppendUtf16Le(std::u16string_view text, std::vector<uint8_t>* out) {
  for (char16_t c : text) {
    out->push_back(static_cast<uint8_t>(c & 0xFF));
    out->push_back(static_cast<uint8_t>(c >> 8));
  }
}

struct Parser {
  LineReader lines;
  RegistryKey* root;
  RegistryKey* current = nullptr;
  bool skipping = false;  // inside a "[-...]" section or after a bad one: its values are dropped
  std::string* error;
  int bad_lines = 0;
  std::vector<std::string> pending_comments;  // for the next section or value

  // Notes a bad line (the first one's message is kept) and goes on with the next.
  bool Fail(const std::string& what) {
    if (bad_lines++ == 0) *error = "line " + std::to_string(lines.Number()) + ": " + what;
    return false;
  }

  void TakeComments(std::vector<std::string>* to) {
    for (std::string& c : pending_comments) to->push_back(std::move(c));
    pending_comments.clear();
  }

  bool Section(std::string_view line) {
    current = nullptr;
    skipping = true;  // until the section is known good
    size_t close = line.rfind(']');
    if (close == std::string_view::npos || !TrimRight(line.substr(close + 1)).empty()) {
      return Fail("a section line must end with ]");
    }
    std::string_view path = line.substr(1, close - 1);
    bool remove = !path.empty() && path.front() == '-';
    if (remove) path.remove_prefix(1);
    if (!StartsWithNoCase(path, kRegistryRoot) ||
        (path.size() > kRegistryRoot.size() && path[kRegistryRoot.size()] != '\\')) {
      return Fail("only HKEY_CURRENT_USER can be kept here");
    }
    path.remove_prefix(kRegistryRoot.size());
    if (!path.empty()) path.remove_prefix(1);
    std::u16string wide;
    std::vector<std::u16string> names;
    if (!Utf16FromUtf8(path, &wide)) return Fail("the key name is not UTF-8");
    if (!RegistrySplitPath(wide, &names)) {
      return Fail("bad key path (at most " + std::to_string(kRegistryMaxDepth) +
                  " names of at most " + std::to_string(kRegistryMaxNameLength) +
                  " characters each, none empty)");
    }
    for (const std::u16string& name : names) {
      if (!RegistryNameStorable(name)) return Fail("bad key name");
    }
    if (remove) {
      if (names.empty()) {
        *root = RegistryKey{};
      } else {
        std::vector<std::u16string> parent(names.begin(), names.end() - 1);
        RegistryKey* key = RegistryWalk(root, parent);
        if (key != nullptr) RegistryDeleteSubkey(key, names.back());
      }
      return true;
    }
    bool created;
    current = RegistryWalkCreate(root, names, &created);
    skipping = false;
    TakeComments(&current->comments);
    return true;
  }

  bool Value(std::string_view line) {
    if (current == nullptr && !skipping) return Fail("a value before the first section");
    if (!IsUtf8(line)) return Fail("the line is not UTF-8 text");
    std::u16string name;
    std::string_view rest;
    if (line.front() == '@') {
      rest = line.substr(1);
    } else if (!ParseQuoted(line, &name, &rest)) {
      return Fail("bad value name");
    }
    if (!RegistryNameStorable(name)) return Fail("bad value name");
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != '=') return Fail("= expected after the value name");
    rest = TrimLeft(rest.substr(1));
    DWORD type;
    std::vector<uint8_t> data;
    bool remove = false;
    if (rest.empty()) return Fail("the value's data is missing");
    if (rest.front() == '"') {
      std::u16string text;
      std::string_view after;
      if (!ParseQuoted(rest, &text, &after) || !TrimRight(after).empty()) {
        return Fail("bad text value");
      }
      type = 1;  // REG_SZ
      AppendUtf16Le(text, &data);
      data.push_back(0);
      data.push_back(0);
    } else if (TrimRight(rest) == "-") {
      remove = true;
      type = 0;
    } else if (StartsWithNoCase(rest, "dword:")) {
      std::string_view digits = TrimRight(rest.substr(6));
      if (digits.empty() || digits.size() > 8) return Fail("dword: needs 1 to 8 hex digits");
      uint32_t v = 0;
      for (char c : digits) {
        if (HexDigit(c) < 0) return Fail("dword: needs 1 to 8 hex digits");
        v = v * 16 + static_cast<uint32_t>(HexDigit(c));
      }
      // A cut file's last number would read as a smaller one: the writer gives all 8 digits.
      if (lines.Cut() && digits.size() != 8) return Fail("the last line is cut short");
      type = 4;  // REG_DWORD
      for (int k = 0; k < 4; ++k) data.push_back(static_cast<uint8_t>(v >> (8 * k)));
    } else if (StartsWithNoCase(rest, "hex")) {
      rest.remove_prefix(3);
      type = 3;  // REG_BINARY
      if (!rest.empty() && rest.front() == '(') {
        size_t close = rest.find(')');
        if (close == std::string_view::npos || close == 1 || close > 9) return Fail("bad hex(N)");
        uint32_t t = 0;
        for (char c : rest.substr(1, close - 1)) {
          if (HexDigit(c) < 0) return Fail("bad hex(N)");
          t = t * 16 + static_cast<uint32_t>(HexDigit(c));
        }
        type = t;
        rest.remove_prefix(close + 1);
      }
      if (rest.empty() || rest.front() != ':') return Fail(": expected after hex");
      bool continues;
      std::string_view last = rest.substr(1);
      if (!ParseHexList(last, &data, &continues)) return Fail("bad hex bytes");
      while (continues) {
        if (!lines.Next(&last)) return Fail("the hex bytes end with a backslash");
        // A section, value or comment cannot go on a list of bytes: the list lost its next line,
        // and this one is read for itself (its values must not land in the key above it).
        std::string_view start = TrimLeft(last);
        if (!start.empty() && (start.front() == '[' || start.front() == '"' ||
                               start.front() == '@' || start.front() == ';')) {
          lines.Back();
          return Fail("the hex bytes end with a backslash");
        }
        if (!ParseHexList(last, &data, &continues)) return Fail("bad hex bytes");
      }
      if (lines.Cut() && !LastByteWhole(last)) return Fail("the last line is cut short");
    } else {
      return Fail("unknown kind of value data");
    }
    if (skipping) return true;
    if (remove) {
      RegistryDeleteValue(current, name);
    } else {
      TakeComments(&RegistrySetValue(current, name, type, std::move(data))->comments);
    }
    return true;
  }

  // false when the text is not a registry file at all; bad lines after the header only count.
  bool Run() {
    std::string_view line;
    bool header = false;
    while (lines.Next(&line)) {
      line = TrimLeft(TrimRight(line));
      if (line.empty()) continue;
      if (!header) {
        if (line != kRegistryHeader && line != kRegistryHeader4) {
          Fail("not a registry file");
          return false;
        }
        header = true;
        continue;
      }
      if (line.find('\0') != std::string_view::npos) {
        Fail("a zero byte in the line");
      } else if (line.front() == ';') {
        pending_comments.emplace_back(line);
      } else if (line.front() == '[') {
        Section(line);
      } else if (line.front() == '"' || line.front() == '@') {
        Value(line);
      } else {
        Fail("neither a section nor a value");
      }
    }
    TakeComments(&root->end_comments);
    return true;
  }
};

}  // namespace

RegistryParse RegistryParseText(const char* text, size_t size, RegistryKey* root,
                                std::string* error) {
  *root = RegistryKey{};
  error->clear();
  std::string converted;
  std::string_view view;
  bool cut = false;
  RegistryEncoding seen = RegistryDetectEncoding(text, size);
  if (!RegistryDecodeText(text, size, seen, &converted, &view, &cut)) {
    *error = seen == RegistryEncoding::kUtf32
                 ? "UTF-32 text, which is not read (save it as UTF-8 or UTF-16)"
                 : std::string("bad ") + RegistryEncodingName(seen) +
                       " text (a surrogate without its pair)";
    return RegistryParse::kRefused;
  }
  Parser parser{LineReader(view), root, nullptr, false, error, 0, {}};
  if (!parser.Run()) {
    *root = RegistryKey{};
    if (seen != RegistryEncoding::kUtf8)
      *error += std::string(" (") + RegistryEncodingName(seen) + " text)";
    return RegistryParse::kRefused;
  }
  if (cut && parser.bad_lines == 0) {
    *error = "the UTF-16 text ends in half a character";
    return RegistryParse::kPartly;
  }
  if (parser.bad_lines > 1) {
    *error += " (and " + std::to_string(parser.bad_lines - 1) + " more bad line" +
              (parser.bad_lines > 2 ? "s" : "") + ")";
  }
  return parser.bad_lines == 0 ? RegistryParse::kWhole : RegistryParse::kPartly;
}
