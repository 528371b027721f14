// The channel's lines: one request a connection and one reply, as text, so that a stray or
// hostile line can be told apart and dropped. Texts (class names, titles) travel as the hex
// digits of their UTF-8, "-" for none. Pure: no sockets, no device.
#include <charconv>
#include <vector>

#include "platform/base/utf.h"
#include "platform/instance/instance.h"

namespace {

constexpr std::string_view kMagic = "orvantis-instance/1";
// Counted in UTF-16 units after decoding, not in hex digits.
constexpr size_t kMaxText = 1024;  // units of a class name or title

struct VerbName {
  InstanceVerb verb;
  std::string_view name;
  // The parser demands exactly this many, so it must match what InstanceFormatRequest writes and
  // the indexes InstanceParseRequest reads: "send" has 4, which makes 6 with the magic and the
  // verb.
  size_t fields;  // after the verb
};
constexpr VerbName kVerbs[] = {
    {InstanceVerb::kFind, "find", 2},         {InstanceVerb::kForeground, "foreground", 0},
    {InstanceVerb::kParent, "parent", 1},     {InstanceVerb::kSend, "send", 4},
    {InstanceVerb::kActivate, "activate", 1},
};

// The pieces are views into line, whose characters must outlive them. Two spaces in a row give an
// empty field, which the number and text parsers refuse; a single space at the end adds no field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    size_t space = line.find(' ');
    fields.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return fields;
}

std::string TextField(bool given, const std::u16string& text) {
  if (!given) return "-";
  static const char kHex[] = "0123456789abcdef";
  // The leading x keeps an empty text ("x") apart from one not given ("-"), since a find treats
  // NULL as matching any. "Ab" becomes "x4162".
  std::string out = "x";
  // Unsigned, because a negative char from a non-ASCII byte would index outside kHex.
  for (unsigned char c : Utf8FromUtf16(text)) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

// Lower case only, as TextField writes it; -1 marks any other character.
int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseText(std::string_view field, bool* given, std::u16string* text) {
  if (field == "-") {
    *given = false;
    return true;
  }
  // An x and whole pairs make an odd length, so field[i + 1] below stays inside the field.
  if (field.empty() || field[0] != 'x' || field.size() % 2 == 0) return false;
  std::string bytes;
  for (size_t i = 1; i < field.size(); i += 2) {
    int hi = Nibble(field[i]), lo = Nibble(field[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<char>(hi * 16 + lo));
  }
  *given = true;
  return Utf16FromUtf8(bytes, text) && text->size() <= kMaxText;
}

template <typename T>
bool ParseNumber(std::string_view field, T* out) {
  if (field.empty()) return false;
  // from_chars skips no spaces and reports a value too large for T, so 4294967296 is refused as a
  // 32-bit message. The end check refuses trailing characters, as in "12a".
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), *out);
  return ec == std::errc() && end == field.data() + field.size();
}

}  // namespace

std::string InstanceFormatRequest(const InstanceRequest& r) {
  std::string line(kMagic);
  for (const VerbName& v : kVerbs) {
    if (v.verb == r.verb) line += " " + std::string(v.name);
  }
  switch (r.verb) {
    case InstanceVerb::kFind:
      line +=
          " " + TextField(r.class_given, r.class_name) + " " + TextField(r.title_given, r.title);
      break;
    case InstanceVerb::kForeground:
      break;
    case InstanceVerb::kParent:
    case InstanceVerb::kActivate:
      line += " " + std::to_string(r.window);
      break;
    // A WM_COMMAND (273) with wparam 40001 for window 12 reads "send 12 273 40001 0" after the
    // magic.
    case InstanceVerb::kSend:
      line += " " + std::to_string(r.window) + " " + std::to_string(r.message) + " " +
              std::to_string(r.wparam) + " " + std::to_string(r.lparam);
      break;
  }
  return line + "\n";
}

// The request is reset first, so a reused one keeps no old values; after false it may be partly
// filled and must not be used.
bool InstanceParseRequest(std::string_view line, InstanceRequest* r) {
  *r = InstanceRequest();
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::vector<std::string_view> f = Fields(line);
  if (f.size() < 2 || f[0] != kMagic) return false;
  const VerbName* verb = nullptr;
  for (const VerbName& v : kVerbs) {
    if (v.name == f[1]) verb = &v;
  }
  // The exact count is what makes f[2] to f[5] exist for the verbs that read them.
  if (!verb || f.size() != 2 + verb->fields) return false;
  r->verb = verb->verb;
  switch (r->verb) {
    case InstanceVerb::kFind:
      return ParseText(f[2], &r->class_given, &r->class_name) &&
             ParseText(f[3], &r->title_given, &r->title);
    case InstanceVerb::kForeground:
      return true;
    case InstanceVerb::kParent:
    case InstanceVerb::kActivate:
      return ParseNumber(f[2], &r->window);
    // Only the form of the numbers is checked here; which message and lparam are acceptable is
    // decided on the GUI thread, by Handle.
    case InstanceVerb::kSend:
      return ParseNumber(f[2], &r->window) && ParseNumber(f[3], &r->message) &&
             ParseNumber(f[4], &r->wparam) && ParseNumber(f[5], &r->lparam);
  }
  return false;
}

std::string InstanceFormatReply(const InstanceReply& reply) {
  switch (reply.kind) {
    case InstanceReplyKind::kWindow:
      return "window " + std::to_string(reply.value) + "\n";
    case InstanceReplyKind::kNone:
      return "none\n";
    case InstanceReplyKind::kResult:
      return "result " + std::to_string(reply.value) + "\n";
    case InstanceReplyKind::kRefused:
      return "refused\n";
  }
  // Reached only for a kind outside the enumeration, which is answered as a refusal.
  return "refused\n";
}

bool InstanceParseReply(std::string_view line, InstanceReply* reply) {
  *reply = InstanceReply();
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::vector<std::string_view> f = Fields(line);
  // The reset has already left the kind at kNone, so nothing more needs setting.
  if (f.size() == 1 && f[0] == "none") return true;
  if (f.size() == 1 && f[0] == "refused") {
    reply->kind = InstanceReplyKind::kRefused;
    return true;
  }
  if (f.size() != 2) return false;
  if (f[0] == "window") {
    reply->kind = InstanceReplyKind::kWindow;
  } else if (f[0] == "result") {
    reply->kind = InstanceReplyKind::kResult;
  } else {
    return false;
  }
  // The kind is set before the number is checked, so the reply counts only when this returns true;
  // "window -1" fails, as the value is unsigned.
  return ParseNumber(f[1], &reply->value);
}
