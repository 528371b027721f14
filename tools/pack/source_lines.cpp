// Line splitting and error messages of the source readers.
#include "tools/pack/source_lines.h"

// Cuts source text into lines, words and numbers for the source readers and builds their error
// messages. Lines and words are views into the caller's buffer, which must outlive them. Empty
// lines are kept so that numbers match the file, while a final line end adds no extra line:
// "a\n\nb\n" gives three lines.
std::vector<SourceLine> SplitSourceLines(std::string_view file) {
  std::vector<SourceLine> lines;
  int number = 1;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view text = file.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back(SourceLine{number++, text});
    start = end + 1;
  }
  return lines;
}

std::string SourceError(const std::string& file, int line, const std::string& message) {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ": " + message;
}

std::string SourceErrorAt(const std::string& file, const SourceLine& line, const char* where,
                          const std::string& message) {
  const size_t at = static_cast<size_t>(where - line.text.data());
  size_t column = 1;
  for (size_t i = 0; i < at && i < line.text.size(); ++i) {
    // Only the first byte of a UTF-8 sequence counts, so a two-byte character advances the column
    // by one.
    if ((static_cast<unsigned char>(line.text[i]) & 0xC0) != 0x80) ++column;  // not a continuation
  }
  return file + ":" + std::to_string(line.number) + ":" + std::to_string(column) + ": " + message;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

bool ParseNumber(std::string_view word, int base, unsigned* value) {
  // Eight digits at most keep the value within 32 bits, the largest being FFFFFFFF in base 16. On
  // false `value` is left untouched.
  if (word.empty() || word.size() > 8) return false;
  unsigned v = 0;
  for (char c : word) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  *value = v;
  return true;
}
