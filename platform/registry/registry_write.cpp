// The writer of the registry file's text. See registry_text.h for the format.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/utf.h"
#include "platform/registry/registry_text.h"

namespace {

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
  for (size_t i = 0; i + 2 < data.size(); i += 2) {
    text->push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  if (data[data.size() - 2] != 0 || data[data.size() - 1] != 0) return false;
  return RegistryNameStorable(*text);
}

void AppendHex(const RegistryValue& value, size_t prefix_length, std::string* out) {
  static const char kDigits[] = "0123456789abcdef";
  size_t column = prefix_length;
  std::string head = "hex";
  if (value.type != 3) {
    head += '(';
    char buf[16];
    int n = 0;
    DWORD t = value.type;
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
  size_t start = out->size();
  if (value.name.empty()) {
    out->push_back('@');
  } else {
    AppendQuoted(value.name, out);
  }
  out->push_back('=');
  std::u16string text;
  if (value.type == 1 && TextForm(value.data, &text)) {
    AppendQuoted(text, out);
  } else if (value.type == 4 && value.data.size() == 4) {
    static const char kDigits[] = "0123456789abcdef";
    uint32_t v = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                 (static_cast<uint32_t>(value.data[3]) << 24);
    *out += "dword:";
    for (int shift = 28; shift >= 0; shift -= 4) out->push_back(kDigits[(v >> shift) & 0xF]);
  } else {
    AppendHex(value, out->size() - start, out);
  }
  out->push_back('\n');
}

// One key on the way down the tree: where its path ends in the path text, and the next of its
// subkeys to write.
struct KeyStep {
  const RegistryKey* key;
  size_t path_length;
  size_t next = 0;
};

bool WantsSection(const RegistryKey& key, size_t depth) {
  if (!key.values.empty() || !key.comments.empty()) return true;
  if (depth == 0) return false;  // the root's section is the file itself
  return depth <= kRegistryFullSections || key.subkeys.empty();
}

void AppendSection(const RegistryKey& key, const std::string& path, std::string* out) {
  out->push_back('\n');
  AppendComments(key.comments, out);
  *out += '[';
  *out += path;
  *out += "]\n";
  for (const RegistryValue& value : key.values) AppendValue(value, out);
}

// The keys in the order of a walk from the root, each before its subkeys, with one stack of
// steps in place of recursion.
void AppendTree(const RegistryKey& root, std::string* out) {
  std::string path(kRegistryRoot);
  std::vector<KeyStep> steps;
  steps.push_back({&root, path.size()});
  if (WantsSection(root, 0)) AppendSection(root, path, out);
  while (!steps.empty()) {
    KeyStep& step = steps.back();
    if (step.next == step.key->subkeys.size()) {
      steps.pop_back();
      continue;
    }
    const RegistryKey& sub = step.key->subkeys[step.next++];
    path.resize(step.path_length);
    path += '\\';
    path += Utf8FromUtf16(sub.name);
    steps.push_back({&sub, path.size()});
    if (WantsSection(sub, steps.size() - 1)) AppendSection(sub, path, out);
  }
}

}  // namespace

std::string RegistryWriteText(const RegistryKey& root) {
  std::string out(kRegistryHeader);
  out += '\n';
  AppendTree(root, &out);
  AppendComments(root.end_comments, &out);
  return out;
}
