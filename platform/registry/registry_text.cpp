// Parser and writer of the registry file's text. See registry_text.h for the format.
#include "platform/registry/registry_text.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/utf.h"

namespace {

// Reading accepts either header, but RegistryWriteText gives only kHeader, so a REGEDIT4 text
// takes the newer form once its tree is written back. Parser::Run compares the whole line exactly,
// case included.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";
// The one root that is kept. Section() takes it off every path and AppendKey() puts it back, so
// the names in the tree start below it.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

// ---- Encodings ----------------------------------------------------------------------------

// UTF-16 text (after its mark, if any) as UTF-8. An odd last byte is dropped (*cut says so); an
// unpaired surrogate refuses the text.
bool Utf16ToUtf8(const char* data, size_t size, bool big_endian, std::string* out, bool* cut) {
  *cut = size % 2 != 0;
  // The size must be even from here on, since the loop below reads data[i + 1] for every i.
  size -= size % 2;
  std::u16string units;
  units.reserve(size / 2);
  for (size_t i = 0; i < size; i += 2) {
    uint8_t first = static_cast<uint8_t>(data[i]), second = static_cast<uint8_t>(data[i + 1]);
    units.push_back(
        static_cast<char16_t>(big_endian ? (first << 8) | second : first | (second << 8)));
  }
  // A high surrogate must be followed at once by a low one, and the pair is stepped over together:
  // D83D DE00 passes, while D83D 0041, a lone DE00 or a D83D at the very end refuses the whole
  // text.
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  *out = Utf8FromUtf16(units);
  return true;
}

// Latin-1 bytes as UTF-8 (each byte is the code point of the same number).
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      // Code points 0x80 to 0xFF take two bytes in UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
      // 0x29 = 0xA9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

// Runs the full conversion for its verdict alone and drops the result.
bool IsUtf8(std::string_view text) {
  std::u16string ignored;
  return Utf16FromUtf8(text, &ignored);
}

// The marked kinds are kept apart from the plain ones so that DecodeText knows how many bytes of
// byte-order mark to skip; EncodingName gives both the same name.
enum class TextEncoding {
  kUtf8,
  kUtf8Marked,
  kUtf16Le,
  kUtf16LeMarked,
  kUtf16Be,
  kUtf16BeMarked,
  kUtf32,
  kLatin1
};

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
    case TextEncoding::kUtf8Marked:
      return "UTF-8";
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16LeMarked:
      return "UTF-16 little-endian";
    case TextEncoding::kUtf16Be:
    case TextEncoding::kUtf16BeMarked:
      return "UTF-16 big-endian";
    case TextEncoding::kUtf32:
      return "UTF-32";
    case TextEncoding::kLatin1:
      return "Latin-1";
  }
  return "";
}

// The encoding by the byte-order mark, or without one by the first character: "W" or "R" of the
// header is one byte in UTF-8 and Latin-1, a byte and a zero in UTF-16, three zeros in UTF-32.
TextEncoding DetectEncoding(const char* text, size_t size) {
  // A position past the end reads as 0x100, which equals no byte value, so a short text matches
  // neither a mark nor a zero byte that is not there.
  auto byte = [&](size_t i) { return i < size ? static_cast<uint8_t>(text[i]) : 0x100u; };
  // UTF-32 has to be tested before UTF-16: its little-endian mark FF FE 00 00 begins with the
  // UTF-16 mark FF FE, and "W" as 57 00 00 00 would also pass the unmarked UTF-16 test below.
  if ((byte(0) == 0xFF && byte(1) == 0xFE && byte(2) == 0 && byte(3) == 0) ||
      (byte(0) != 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0) ||
      (byte(0) == 0 && byte(1) == 0 && (byte(2) == 0xFE || byte(3) != 0))) {
    return TextEncoding::kUtf32;
  }
  if (byte(0) == 0xFF && byte(1) == 0xFE) return TextEncoding::kUtf16LeMarked;
  if (byte(0) == 0xFE && byte(1) == 0xFF) return TextEncoding::kUtf16BeMarked;
  if (size >= 2 && byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0) return TextEncoding::kUtf16Le;
  if (size >= 2 && byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80) return TextEncoding::kUtf16Be;
  std::string_view view(text, size);
  if (view.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::kUtf8Marked;
  // The older export format was written in the system's 8-bit code page.
  if (!IsUtf8(view) && view.substr(0, kHeader4.size()) == kHeader4) return TextEncoding::kLatin1;
  return TextEncoding::kUtf8;
}

// The text as UTF-8 in *view (kept in *converted when it had to be converted). false for text
// that cannot be read in that encoding.
bool DecodeText(const char* text, size_t size, TextEncoding encoding, std::string* converted,
                std::string_view* view, bool* cut) {
  *view = std::string_view(text, size);
  // Only the UTF-16 cases set *cut, so the caller must have set it to false. *view ends up
  // pointing into either text or *converted, and both must outlive it.
  switch (encoding) {
    case TextEncoding::kUtf8:
      return true;
    case TextEncoding::kUtf8Marked:
      view->remove_prefix(3);
      return true;
    case TextEncoding::kLatin1:
      *converted = Latin1ToUtf8(*view);
      break;
    case TextEncoding::kUtf32:
      // UTF-32 is recognized only to be refused; RegistryParseText gives it a message of its own.
      return false;
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16LeMarked:
    case TextEncoding::kUtf16Be:
    case TextEncoding::kUtf16BeMarked: {
      bool marked =
          encoding == TextEncoding::kUtf16LeMarked || encoding == TextEncoding::kUtf16BeMarked;
      bool big_endian =
          encoding == TextEncoding::kUtf16Be || encoding == TextEncoding::kUtf16BeMarked;
      size_t skip = marked ? 2 : 0;
      if (!Utf16ToUtf8(text + skip, size - skip, big_endian, converted, cut)) return false;
      break;
    }
  }
  *view = *converted;
  return true;
}

// ---- Parsing -------------------------------------------------------------------------------

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

// Unlike TrimLeft this also drops carriage returns, so any that remain before a line end do no
// harm.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, on both sides, so "DWORD:" and "hkey_current_user" match too. A text
// shorter than the prefix does not match.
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
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view* line) {
    // A line feed at the very end starts no further empty line: pos_ is then the size of the text
    // and reading stops.
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    *line = text_.substr(pos_, end - pos_);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    // The end equals the text's size only when no line feed was found, so a last line that has its
    // line end does not count as cut.
    cut_ = end == text_.size();
    pos_ = end + 1;
    // Lines taken as the continuation of a hex list are counted too, so a message names the line
    // as an editor shows it.
    ++number_;
    return true;
  }
  int number() const { return number_; }
  // Whether the line just read is the last and has no line end: the file may have been cut
  // short in its middle.
  bool cut() const { return cut_; }

 private:
  // A view only: the text must outlive the reader.
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
  bool cut_ = false;
};

// Whether the last byte of a hex list line has both its digits.
bool LastByteWhole(std::string_view line) {
  line = TrimRight(line);
  if (!line.empty() && line.back() == '\\') return true;  // went on: not the end
  // The last byte starts after the last comma or the colon, or at the start of a continuation line
  // with neither. "hex:0a,1" leaves "1", a single digit, and gives false; "hex:0a,1f" gives true.
  size_t start = line.find_last_of(",:");
  std::string_view last = TrimLeft(line.substr(start == std::string_view::npos ? 0 : start + 1));
  return last.empty() || last.size() >= 2;
}

// A quoted text starting at s[0] == '"'; *rest is what follows the closing quote.
bool ParseQuoted(std::string_view s, std::u16string* out, std::string_view* rest) {
  // Collected as UTF-8 and converted once at the end. Looking for quotes and backslashes byte by
  // byte works because every byte of a longer UTF-8 character is 0x80 or above.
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
  // An empty list is valid: "hex:" is a value with no data, which is also how AppendHex writes
  // one.
  if (s.empty()) return true;
  for (;;) {
    s = TrimLeft(s);
    size_t i = 0;
    int value = 0, digits = 0;
    // At most two digits make a byte and one is enough: "a" is 0x0A, while "123" stops after 12
    // and fails because "3" is not a comma. Bytes are appended, so a list over several lines
    // gathers in the same vector.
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

// Builds the tree in one pass: Run() sorts the lines, Section() picks the key that follows, and
// Value() fills it. A bad line is counted and passed over, so one error does not lose the rest.
// RegistryParseText sets the members by position, so their order matters there.
struct Parser {
  LineReader lines;
  RegistryKey* root;
  // Points into the tree under root, or is null when there is no key to fill.
  RegistryKey* current = nullptr;
  bool skipping = false;  // inside a "[-...]" section or after a bad one: its values are dropped
  std::string* error;
  int bad_lines = 0;
  std::vector<std::string> pending_comments;  // for the next section or value

  // Notes a bad line (the first one's message is kept) and goes on with the next.
  bool Fail(const std::string& what) {
    if (bad_lines++ == 0) *error = "line " + std::to_string(lines.number()) + ": " + what;
    return false;
  }

  // Appends, then empties the list, so each comment ends up in one place. Comments above a line
  // that stores nothing stay pending and go to the next key or value that is kept.
  void TakeComments(std::vector<std::string>* to) {
    for (std::string& c : pending_comments) to->push_back(std::move(c));
    pending_comments.clear();
  }

  bool Section(std::string_view line) {
    // Reset before any check, so that values after a bad section line do not land in the key
    // before it, and so that no pointer is left to a key that a "[-...]" section deletes.
    current = nullptr;
    skipping = true;  // until the section is known good
    // The last ] closes the line, so a key name may hold one itself: "[HKEY_CURRENT_USER\a]b]"
    // names the key "a]b".
    size_t close = line.rfind(']');
    if (close == std::string_view::npos || !TrimRight(line.substr(close + 1)).empty()) {
      return Fail("a section line must end with ]");
    }
    std::string_view path = line.substr(1, close - 1);
    bool remove = !path.empty() && path.front() == '-';
    if (remove) path.remove_prefix(1);
    // The root must be the whole first part of the path: what follows it is either nothing or a
    // backslash, so "HKEY_CURRENT_USERS" is refused.
    if (!StartsWithNoCase(path, kRoot) ||
        (path.size() > kRoot.size() && path[kRoot.size()] != '\\')) {
      return Fail("only HKEY_CURRENT_USER can be kept here");
    }
    path.remove_prefix(kRoot.size());
    if (!path.empty()) path.remove_prefix(1);
    std::u16string wide;
    std::vector<std::u16string> names;
    if (!Utf16FromUtf8(path, &wide)) return Fail("the key name is not UTF-8");
    if (!RegistrySplitPath(wide, &names)) return Fail("bad key path");
    for (const std::u16string& name : names) {
      if (!RegistryNameStorable(name)) return Fail("bad key name");
    }
    // A removal acts on the tree built so far: it takes away what earlier sections gave, and a
    // later section can make the key again. A key that is not there is no error. skipping stays
    // true, so values below it are dropped.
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

  // Parses the line in full even while skipping, so that the continuation lines of a hex list are
  // consumed and bad lines are still counted. Nothing reaches the tree before every check has
  // passed.
  bool Value(std::string_view line) {
    // Both conditions hold only before the first section line, since Section() leaves either a
    // current key or skipping set.
    if (current == nullptr && !skipping) return Fail("a value before the first section");
    if (!IsUtf8(line)) return Fail("the line is not UTF-8 text");
    std::u16string name;
    std::string_view rest;
    // "@" stands for the value with the empty name.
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
      // The quoted form leaves out the final zero unit, so it is put back here; TextForm asks for
      // it and takes it off again when writing.
      data.push_back(0);
      data.push_back(0);
    } else if (TrimRight(rest) == "-") {
      remove = true;
      type = 0;
    } else if (StartsWithNoCase(rest, "dword:")) {
      std::string_view digits = TrimRight(rest.substr(6));
      // Eight hex digits are the most that 32 bits hold, so v cannot overflow below.
      if (digits.empty() || digits.size() > 8) return Fail("dword: needs 1 to 8 hex digits");
      uint32_t v = 0;
      for (char c : digits) {
        if (HexDigit(c) < 0) return Fail("dword: needs 1 to 8 hex digits");
        v = v * 16 + static_cast<uint32_t>(HexDigit(c));
      }
      // A cut file's last number would read as a smaller one: the writer gives all 8 digits.
      if (lines.cut() && digits.size() != 8) return Fail("the last line is cut short");
      type = 4;  // REG_DWORD
      // Stored low byte first: "dword:1" gives 01 00 00 00.
      for (int k = 0; k < 4; ++k) data.push_back(static_cast<uint8_t>(v >> (8 * k)));
    } else if (StartsWithNoCase(rest, "hex")) {
      rest.remove_prefix(3);
      type = 3;  // REG_BINARY
      if (!rest.empty() && rest.front() == '(') {
        size_t close = rest.find(')');
        // The bracket is at index 0, so close == 1 means "()" and close == 9 means eight digits,
        // the most a 32-bit type holds. "hex(2)" has close == 5 - 2 = 3 minus nothing for the
        // digit at index 1, that is close == 2.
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
      // Each further line is taken straight from the reader, so Run() never sees it as a line of
      // its own.
      while (continues) {
        if (!lines.Next(&last)) return Fail("the hex bytes end with a backslash");
        if (!ParseHexList(last, &data, &continues)) return Fail("bad hex bytes");
      }
      // Only the line that ends the list can be cut, and last holds it by now. Without this a byte
      // cut from "1f" to "1" would be stored as 0x01.
      if (lines.cut() && !LastByteWhole(last)) return Fail("the last line is cut short");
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
        // The first line that is not blank must be the header; even a comment above it makes the
        // text not a registry file. A text with no such line at all passes and gives an empty
        // tree.
        if (line != kHeader && line != kHeader4) {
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
        // The results of Section() and Value() are not needed here, because Fail() has already
        // counted the line.
        Section(line);
      } else if (line.front() == '"' || line.front() == '@') {
        Value(line);
      } else {
        Fail("neither a section nor a value");
      }
    }
    // Comments after the last key or value have nothing to belong to, so the root keeps them and
    // RegistryWriteText puts them at the end again.
    TakeComments(&root->end_comments);
    return true;
  }
};

// ---- Writing -------------------------------------------------------------------------------

void AppendQuoted(std::u16string_view text, std::string* out) {
  out->push_back('"');
  for (char c : Utf8FromUtf16(text)) {
    if (c == '\\' || c == '"') out->push_back('\\');
    out->push_back(c);
  }
  out->push_back('"');
}

// The data as a text the quoted form holds exactly: even length, one zero unit at the end only,
// no line break, no unpaired surrogate.
bool TextForm(const std::vector<uint8_t>& data, std::u16string* text) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  text->clear();
  // Gathers every unit but the last, which must be the zero checked below. 41 00 00 00 gives "A";
  // 41 00 alone has no final zero, so AppendValue writes it as hex(1):41,00 and no byte is lost.
  for (size_t i = 0; i + 2 < data.size(); i += 2) {
    text->push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  if (data[data.size() - 2] != 0 || data[data.size() - 1] != 0) return false;
  return RegistryNameStorable(*text);
}

// prefix_length is what already stands on the line, the name and "=", so that the first line is
// wrapped with its real length in bytes.
void AppendHex(const RegistryValue& value, size_t prefix_length, std::string* out) {
  static const char kDigits[] = "0123456789abcdef";
  size_t column = prefix_length;
  std::string head = "hex";
  // Type 3 is written as plain "hex:", which Value() reads back as 3; any other type is named in
  // brackets.
  if (value.type != 3) {
    head += '(';
    char buf[16];
    int n = 0;
    DWORD t = value.type;
    // Digits come out lowest first and are turned round below: type 0x10 fills buf with '0', '1'
    // and prints "10". The loop runs at least once, so type 0 gives "hex(0)".
    do {
      buf[n++] = kDigits[t & 0xF];
      t >>= 4;
    } while (t != 0);
    while (n > 0) head += buf[--n];
    head += ')';
  }
  head += ':';
  *out += head;
  column += head.size();
  for (size_t i = 0; i < value.data.size(); ++i) {
    out->push_back(kDigits[value.data[i] >> 4]);
    out->push_back(kDigits[value.data[i] & 0xF]);
    column += 2;
    if (i + 1 < value.data.size()) {
      out->push_back(',');
      ++column;
      // A line is broken only after a comma and only when more bytes follow, the form ParseHexList
      // reads. A continuation line starts at column 2 and takes 3 per byte, so it breaks after 25
      // bytes, at 2 + 75 = 77.
      if (column > 76) {
        *out += "\\\n  ";
        column = 2;
      }
    }
  }
}

void AppendComments(const std::vector<std::string>& comments, std::string* out) {
  for (const std::string& line : comments) {
    *out += line;
    out->push_back('\n');
  }
}

void AppendValue(const RegistryValue& value, std::string* out) {
  AppendComments(value.comments, out);
  // Taken after the comments, so the length given to AppendHex counts this value's own line alone.
  size_t start = out->size();
  if (value.name.empty()) {
    out->push_back('@');
  } else {
    AppendQuoted(value.name, out);
  }
  out->push_back('=');
  std::u16string text;
  // The short forms are used only where they give back the same bytes. A type 4 value that is not
  // exactly 4 bytes long, or a type 1 value that TextForm refuses, falls through to hex with its
  // type.
  if (value.type == 1 && TextForm(value.data, &text)) {
    AppendQuoted(text, out);
  } else if (value.type == 4 && value.data.size() == 4) {
    static const char kDigits[] = "0123456789abcdef";
    // The top byte is widened before the shift, since 0x80 or more shifted by 24 does not fit a
    // signed int.
    uint32_t v = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                 (static_cast<uint32_t>(value.data[3]) << 24);
    *out += "dword:";
    for (int shift = 28; shift >= 0; shift -= 4) out->push_back(kDigits[(v >> shift) & 0xF]);
  } else {
    AppendHex(value, out->size() - start, out);
  }
  out->push_back('\n');
}

void AppendKey(const RegistryKey& key, const std::string& path, bool is_root, std::string* out) {
  // A key without values still gets its section, for that line is the only record that it exists.
  // The root needs none, so it is left out unless it has values or comments.
  if (!is_root || !key.values.empty() || !key.comments.empty()) {
    out->push_back('\n');
    AppendComments(key.comments, out);
    *out += "[" + path + "]\n";
    for (const RegistryValue& value : key.values) AppendValue(value, out);
  }
  // Subkeys follow their parent's values, each with its full path, because a section line does not
  // depend on the one before it.
  for (const RegistryKey& sub : key.subkeys) {
    std::string sub_path = path + "\\" + Utf8FromUtf16(sub.name);
    AppendKey(sub, sub_path, false, out);
  }
}

}  // namespace

// kRefused leaves *root empty; kPartly leaves the good values in it with the first problem in
// *error; kWhole leaves *error empty.
RegistryParse RegistryParseText(const char* text, size_t size, RegistryKey* root,
                                std::string* error) {
  *root = RegistryKey{};
  error->clear();
  std::string converted;
  std::string_view view;
  bool cut = false;
  TextEncoding seen = DetectEncoding(text, size);
  if (!DecodeText(text, size, seen, &converted, &view, &cut)) {
    *error =
        seen == TextEncoding::kUtf32
            ? "UTF-32 text, which is not read (save it as UTF-8 or UTF-16)"
            : std::string("bad ") + EncodingName(seen) + " text (a surrogate without its pair)";
    return RegistryParse::kRefused;
  }
  // The parser reads through view, so text and converted must stay unchanged until Run() is done.
  Parser parser{LineReader(view), root, nullptr, false, error, 0, {}};
  if (!parser.Run()) {
    *root = RegistryKey{};
    if (seen != TextEncoding::kUtf8) *error += std::string(" (") + EncodingName(seen) + " text)";
    return RegistryParse::kRefused;
  }
  // An odd last byte counts as damage even when every line was good. With bad lines as well, their
  // message is kept and the result is kPartly all the same.
  if (cut && parser.bad_lines == 0) {
    *error = "the UTF-16 text ends in half a character";
    return RegistryParse::kPartly;
  }
  // Only the first bad line is described: three of them add "(and 2 more bad lines)", two add
  // "(and 1 more bad line)".
  if (parser.bad_lines > 1) {
    *error += " (and " + std::to_string(parser.bad_lines - 1) + " more bad line" +
              (parser.bad_lines > 2 ? "s" : "") + ")";
  }
  return parser.bad_lines == 0 ? RegistryParse::kWhole : RegistryParse::kPartly;
}

// The result is UTF-8 without a mark and with plain line feeds, whatever encoding was read. It
// starts with the "W" of the header, so DetectEncoding takes it as UTF-8 again.
std::string RegistryWriteText(const RegistryKey& root) {
  std::string out(kHeader);
  out += '\n';
  AppendKey(root, std::string(kRoot), true, &out);
  AppendComments(root.end_comments, &out);
  return out;
}
